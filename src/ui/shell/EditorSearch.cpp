/*
 * Connects a text editor to its own Find and Replace dialogs. Either dialog's Find signal searches
 * with that dialog's settings, and Replace replaces one hit or all of them. After each search or
 * replacement the searched text is copied into both dialogs.
 */
#include "ui/shell/EditorSearch.h"

#include <QPlainTextEdit>

#include "ui/shell/FindDialog.h"
#include "ui/shell/Services.h"
#include "ui/shell/TextEditing.h"

namespace velmoran {

EditorSearch::EditorSearch(QPlainTextEdit& editor, UiServices& services, std::function<void()> afterReplace,
                           QWidget* dialogParent)
    : QObject(dialogParent), editor_(editor), services_(services), afterReplace_(std::move(afterReplace)) {
  FindDialog = new TFindDialog(false, dialogParent);
  ReplaceDialog = new TFindDialog(true, dialogParent);
  // Each lambda passes its own dialog, so a search uses the options shown where the button was
  // pressed.
  connect(FindDialog, &TFindDialog::Find, this, [this] { Find(*FindDialog); });
  connect(ReplaceDialog, &TFindDialog::Find, this, [this] { Find(*ReplaceDialog); });
  connect(ReplaceDialog, &TFindDialog::Replace, this, &EditorSearch::Replace);
}

void EditorSearch::ShareText(const TFindDialog& from) {
  const QString text = from.FindText();
  FindDialog->SetFindText(text);
  ReplaceDialog->SetFindText(text);
}

void EditorSearch::Find(const TFindDialog& from) {
  if (!FindInEditor(editor_, from)) services_.Beep();
  ShareText(from);
}

void EditorSearch::Replace(bool all) {
  if (!ReplaceInEditor(editor_, *ReplaceDialog, all)) services_.Beep();
  ShareText(*ReplaceDialog);
  // Runs after a miss as well as after a hit.
  if (afterReplace_) afterReplace_();
}

void EditorSearch::SearchAgain(bool replaceMode) {
  if (replaceMode) {
    Replace(false);
  } else {
    Find(*FindDialog);
  }
}

}  // namespace velmoran
