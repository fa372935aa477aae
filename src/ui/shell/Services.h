#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

#include "core/common/Notice.h"

class QDialog;

namespace velmoran {

// A request for a file open or save dialog.
struct FileDialogRequest {
  QString title;
  QString fileName;     // preset name, may hold a pattern such as "*.DCK"
  QString directory;    // where the dialog starts, "" for the working directory
  QStringList filters;  // "SOLVIK files (*.DCK)", ...
  int filterIndex = 0;  // the filter selected first, from 0
  QString defaultSuffix;
  bool mustExist = false;
  bool confirmOverwrite = false;
  bool multiple = false;  // an open dialog may choose several files
};

// The user's choice in a file dialog.
struct FileDialogAnswer {
  QString fileName;  // the first file chosen
  int filterIndex = 0;
  QStringList fileNames{};  // every file chosen, when several may be
};

// Everything through which the ui talks to the user: messages, prompts and
// modal dialogs. The real one shows windows; the scripted one answers for tests.
class UiServices {
 public:
  virtual ~UiServices() = default;

  // Shows a message of one of the eight kinds; returns the button pressed.
  virtual int Notify(const Notice& notice) = 0;
  virtual void Beep() = 0;

  virtual std::optional<FileDialogAnswer> OpenFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<FileDialogAnswer> SaveFileName(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> ExistingFolder(const QString& title, const QString& start) = 0;
  virtual std::optional<QString> InputText(const QString& caption, const QString& prompt, const QString& preset) = 0;
  virtual std::optional<QColor> ChooseColour(const QColor& initial, const QList<QColor>& customColours) = 0;

  // Shows a dialog modally and returns its result code.
  virtual int RunModal(QDialog& dialog) = 0;

  // Hands a document or a web address to the desktop's handler; false when
  // nothing could open it.
  virtual bool OpenDocument(const QString& path) = 0;
  virtual bool OpenWebAddress(const QString& address) = 0;
};

// The program's one message box: beeps first when asked; a kind outside
// 0 to 7 shows nothing and returns 0.
int ShowNotice(UiServices& services, const Notice& notice);
int ShowNotice(UiServices& services, std::string_view text, int kind, bool beep);

// Turns a filter list written "Name|*.EXT|Name|*.EXT" into dialog filters.
QStringList DialogFilters(std::string_view pipeList);

}  // namespace velmoran
