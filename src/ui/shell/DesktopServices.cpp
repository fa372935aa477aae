/*
 * Provides the program's user-facing services with Qt dialogs: notices as message boxes, file and
 * folder choosers, text input, colour choice, modal runs and opening documents or web addresses.
 * Dialogs are parented to owner_; Notify alone falls back to the active window when owner_ is
 * unset. Each chooser returns std::nullopt when the user cancels, so callers test the optional
 * rather than an empty string.
 */
#include "ui/shell/DesktopServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QUrl>

#include "platform/QtText.h"

namespace velmoran {

namespace {

struct KindLook {
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
};

// Maps a notice kind to an icon and buttons: 0 and 4 give a critical box with OK, 1 an information
// box, 2 a warning with OK and Cancel, 3 a critical Yes/No, 5 and 6 a warning Yes/No, and any
// other value a Yes/No/Cancel warning.
KindLook LookOf(int kind) {
  using B = QMessageBox::StandardButton;
  switch (kind) {
    case 0: return {QMessageBox::Critical, B::Ok};
    case 1: return {QMessageBox::Information, B::Ok};
    case 2: return {QMessageBox::Warning, B::Ok | B::Cancel};
    case 3: return {QMessageBox::Critical, B::Yes | B::No};
    case 4: return {QMessageBox::Critical, B::Ok};
    case 5:
    case 6: return {QMessageBox::Warning, B::Yes | B::No};
    default: return {QMessageBox::Warning, B::Yes | B::No | B::Cancel};
  }
}

// Translates the Qt button that closed the box into the program's own codes; any other result
// counts as Cancel.
int ButtonCode(int button) {
  switch (button) {
    case QMessageBox::Ok: return kButtonOk;
    case QMessageBox::Cancel: return kButtonCancel;
    case QMessageBox::Yes: return kButtonYes;
    case QMessageBox::No: return kButtonNo;
    default: return kButtonCancel;  // closed by Escape or the window's close box
  }
}

}  // namespace

int DesktopServices::Notify(const Notice& notice) {
  const KindLook look = LookOf(notice.kind);
  QWidget* owner = owner_ ? owner_.data() : QApplication::activeWindow();
  QMessageBox box(look.icon, QApplication::applicationName(), DisplayText(notice.text), look.buttons, owner);
  const bool cancellable = look.buttons.testFlag(QMessageBox::Cancel);
  // A Yes/No box without Cancel makes Escape answer No, so dismissing it gives kButtonNo rather
  // than Cancel.
  if (!cancellable && look.buttons.testFlag(QMessageBox::No)) box.setEscapeButton(QMessageBox::No);
  return ButtonCode(box.exec());
}

void DesktopServices::Beep() { QApplication::beep(); }

std::optional<FileDialogAnswer> DesktopServices::RunFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(owner_, request.title, request.directory);
  // Qt's own file dialog is used instead of the platform's native one.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save               ? QFileDialog::AnyFile
                     : request.multiple ? QFileDialog::ExistingFiles
                                        : QFileDialog::ExistingFile);
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(request.filters);
  // An out-of-range filterIndex, including -1, leaves the dialog's first filter selected.
  if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
    dialog.selectNameFilter(request.filters[request.filterIndex]);
  QString suffix = request.defaultSuffix;
  // Qt expects the suffix without its dot, so ".txt" becomes "txt".
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // A preset containing a wildcard, e.g. *.DAT, is not preselected, so the dialog starts without a
  // name.
  if (!request.fileName.isEmpty() && !request.fileName.contains(QLatin1Char('*'))) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // The answer carries the first selected file, the index of the chosen filter in request.filters
  // (-1 when it matches none), and every selected file for multiple selection.
  return FileDialogAnswer{dialog.selectedFiles().front(),
                          static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())),
                          dialog.selectedFiles()};
}

std::optional<FileDialogAnswer> DesktopServices::OpenFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<FileDialogAnswer> DesktopServices::SaveFileName(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

std::optional<QString> DesktopServices::ExistingFolder(const QString& title, const QString& start) {
  const QString folder = QFileDialog::getExistingDirectory(
      owner_, title, start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  // An empty result means the user cancelled and becomes nullopt.
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

std::optional<QString> DesktopServices::InputText(const QString& caption, const QString& prompt,
                                                  const QString& preset) {
  bool ok = false;
  const QString text = QInputDialog::getText(owner_, caption, prompt, QLineEdit::Normal, preset, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QColor> DesktopServices::ChooseColour(const QColor& initial, const QList<QColor>& customColours) {
  // Only as many colours as the dialog has custom slots are set; extra ones are ignored. The slots
  // are static, so they stay for later colour dialogs too.
  for (int i = 0; i < customColours.size() && i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, customColours[i]);
  const QColor colour = QColorDialog::getColor(initial, owner_, QString(), QColorDialog::DontUseNativeDialog);
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

int DesktopServices::RunModal(QDialog& dialog) { return dialog.exec(); }

bool DesktopServices::OpenDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

bool DesktopServices::OpenWebAddress(const QString& address) {
  // StrictMode turns a malformed address into an invalid URL, which openUrl refuses, returning
  // false.
  return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace velmoran
