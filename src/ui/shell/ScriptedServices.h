#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "ui/shell/Services.h"

namespace velmoran {

// Services that answer from a script and record what was asked, so that every
// window and dialog can be driven headless. With nothing scripted, a message
// gets its first button and every prompt is cancelled.
class ScriptedServices : public UiServices {
 public:
  int Notify(const Notice& notice) override;
  void Beep() override { ++beeps; }
  std::optional<FileDialogAnswer> OpenFileName(const FileDialogRequest& request) override;
  std::optional<FileDialogAnswer> SaveFileName(const FileDialogRequest& request) override;
  std::optional<QString> ExistingFolder(const QString& title, const QString& start) override;
  std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& preset) override;
  std::optional<QColor> ChooseColour(const QColor& initial, const QList<QColor>& customColours) override;
  int RunModal(QDialog& dialog) override;
  bool OpenDocument(const QString& path) override;
  bool OpenWebAddress(const QString& address) override;

  // What was shown and asked.
  std::vector<Notice> notices;
  std::vector<FileDialogRequest> fileRequests;
  std::vector<QString> folderTitles;
  std::vector<QString> inputPrompts;
  std::vector<QString> modalDialogs;  // object names of the dialogs run
  std::vector<QString> openedDocuments;
  std::vector<QString> openedWebAddresses;
  int beeps = 0;

  // The answers to give, in order.
  std::deque<int> noticeAnswers;
  std::deque<std::optional<FileDialogAnswer>> fileAnswers;
  std::deque<std::optional<QString>> folderAnswers;
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<std::optional<QColor>> colourAnswers;
  // Runs instead of a modal loop; returns the dialog's result. Without one the
  // dialog is accepted at once.
  std::function<int(QDialog&)> onModal;
  // Whether the desktop could open documents and addresses.
  bool desktopOpens = true;

  // Convenience: the text of the last notice, or "" when none was shown.
  QString LastNoticeText() const;
  void Clear();
};

}  // namespace velmoran
