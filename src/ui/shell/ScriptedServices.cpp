/*
 * Records each request made of the ui services in the public vectors and answers it from the
 * matching queue, front first. An empty queue gives a default: a cancelled prompt as nullopt, Yes
 * or Ok for a notice, an accepted dialog unless onModal is set, and desktopOpens for documents and
 * addresses.
 */
#include "ui/shell/ScriptedServices.h"

#include <QDialog>

#include "platform/QtText.h"

namespace velmoran {

namespace {

// Takes the front answer off the queue when there is one, so each scripted answer is used once and
// in order; otherwise the fallback is returned as given.
template <typename T>
T Next(std::deque<T>& queue, T fallback) {
  if (!queue.empty()) {
    fallback = std::move(queue.front());
    queue.pop_front();
  }
  return fallback;
}

}  // namespace

int ScriptedServices::Notify(const Notice& notice) {
  notices.push_back(notice);
  // With no answer scripted, kind 3 and every kind from 5 up get kButtonYes, and every other kind
  // gets kButtonOk.
  const bool yesNo = notice.kind == 3 || notice.kind >= 5;
  return Next(noticeAnswers, yesNo ? static_cast<int>(kButtonYes) : static_cast<int>(kButtonOk));
}

std::optional<FileDialogAnswer> ScriptedServices::OpenFileName(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  // Open and save dialogs both draw from the one fileAnswers queue, so a script must order those
  // answers as the calls come.
  return Next<std::optional<FileDialogAnswer>>(fileAnswers, std::nullopt);
}

std::optional<FileDialogAnswer> ScriptedServices::SaveFileName(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  return Next<std::optional<FileDialogAnswer>>(fileAnswers, std::nullopt);
}

std::optional<QString> ScriptedServices::ExistingFolder(const QString& title, const QString&) {
  folderTitles.push_back(title);
  return Next<std::optional<QString>>(folderAnswers, std::nullopt);
}

std::optional<QString> ScriptedServices::InputText(const QString&, const QString& prompt, const QString&) {
  inputPrompts.push_back(prompt);
  return Next<std::optional<QString>>(inputAnswers, std::nullopt);
}

std::optional<QColor> ScriptedServices::ChooseColour(const QColor&, const QList<QColor>&) {
  return Next<std::optional<QColor>>(colourAnswers, std::nullopt);
}

int ScriptedServices::RunModal(QDialog& dialog) {
  modalDialogs.push_back(dialog.objectName());
  // When onModal is set it alone decides the result, and the dialog is not accepted here.
  if (onModal) return onModal(dialog);
  dialog.accept();
  return QDialog::Accepted;
}

bool ScriptedServices::OpenDocument(const QString& path) {
  openedDocuments.push_back(path);
  return desktopOpens;
}

bool ScriptedServices::OpenWebAddress(const QString& address) {
  openedWebAddresses.push_back(address);
  return desktopOpens;
}

QString ScriptedServices::LastNoticeText() const {
  return notices.empty() ? QString() : DisplayText(notices.back().text);
}

// Leaves the answer queues, onModal and desktopOpens as they are, so scripted answers not yet used
// stay queued.
void ScriptedServices::Clear() {
  notices.clear();
  fileRequests.clear();
  folderTitles.clear();
  inputPrompts.clear();
  modalDialogs.clear();
  openedDocuments.clear();
  openedWebAddresses.clear();
  beeps = 0;
}

}  // namespace velmoran
