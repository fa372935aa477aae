#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/shell/Services.h"

namespace velmoran {

// The services a person meets: message boxes, file dialogs and the rest.
class DesktopServices : public UiServices {
 public:
  // The window that owns the dialogs; may change once the main window exists.
  void SetOwner(QWidget* owner) { owner_ = owner; }

  int Notify(const Notice& notice) override;
  void Beep() override;
  std::optional<FileDialogAnswer> OpenFileName(const FileDialogRequest& request) override;
  std::optional<FileDialogAnswer> SaveFileName(const FileDialogRequest& request) override;
  std::optional<QString> ExistingFolder(const QString& title, const QString& start) override;
  std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& preset) override;
  std::optional<QColor> ChooseColour(const QColor& initial, const QList<QColor>& customColours) override;
  int RunModal(QDialog& dialog) override;
  bool OpenDocument(const QString& path) override;
  bool OpenWebAddress(const QString& address) override;

 private:
  std::optional<FileDialogAnswer> RunFileDialog(const FileDialogRequest& request, bool save);

  QPointer<QWidget> owner_;
};

}  // namespace velmoran
