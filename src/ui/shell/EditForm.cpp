/*
 * Edits a deck or other text file in a plain text editor and saves it with a check for changes
 * made on disk by others. Open and each successful Save record the file's stamp and the name it
 * belongs to, and Save compares the file's current stamp with it and asks before overwriting. Find
 * and replace go through an EditorSearch that owns both dialogs. The shell reaches the form
 * through its capability interfaces.
 */
#include "ui/shell/EditForm.h"

#include <QPlainTextEdit>

#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/shell/FileKinds.h"
#include "platform/QtText.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/EditorSearch.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/Services.h"
#include "ui/shell/TextEditing.h"

namespace velmoran {

TEditForm::TEditForm(UiServices& services, const GeneralSettings& settings, int noNameNumber)
    : TChildForm(kDeckWindow), services_(services), settings_(settings) {
  setObjectName(QStringLiteral("EditForm"));
  Editor = new QPlainTextEdit(this);
  Editor->setObjectName(QStringLiteral("Editor"));
  // No wrapping and fixed scroll bars keep each deck line on one screen line, and Tab types a tab
  // instead of moving focus.
  Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
  Editor->setTabChangesFocus(false);
  Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWidget(Editor);
  ApplySettingsFont(*Editor, settings_);
  MakeEditorPopup(*Editor, true);

  search_ = new EditorSearch(
      *Editor, services_, [this] { Q_EMIT CommandsChanged(); }, this);
  FindDialog = search_->FindDialog;
  ReplaceDialog = search_->ReplaceDialog;
  // The "[*]" in the title shows as an asterisk while the document is modified.
  connect(Editor->document(), &QTextDocument::modificationChanged, this, [this] { setWindowModified(IsModified()); });

  SetFileName(QStringLiteral("NoName%1.DCK").arg(noNameNumber));
  // A new window has read nothing: a file of its name is another's.
  stampedName_ = FileName();
  resize(640, 420);
}

void TEditForm::SetFileName(const QString& name) {
  TChildForm::SetFileName(name);
  setWindowTitle(name + QStringLiteral("[*]"));
}

bool TEditForm::Open(const QString& name) {
  const auto layout = LoadEditorFile(*Editor, FromQ(name));
  if (!layout) return false;
  layout_ = *layout;
  // The kind follows the extension, so the same form serves decks and other text files.
  SetTag(static_cast<WindowKind>(EditorKindFor(ExtensionOf(FromQ(name)))));
  SetFileName(name);
  Editor->moveCursor(QTextCursor::Start);
  setWindowModified(false);
  TakeStamp();
  return true;
}

void TEditForm::TakeStamp() {
  stamp_ = StampOf(FromQ(FileName()));
  stampedName_ = FileName();
}

bool TEditForm::Save() {
  // After a rename the stamp belongs to the old name, so a Save under a different name skips this
  // check.
  if (!stampedName_.isEmpty() && stampedName_ == FileName()) {
    const auto now = StampOf(FromQ(FileName()));
    if (now && now != stamp_) {
      const std::string name = FromQ(FileName());
      // With a stamp, the file changed after this window read it; without one, the window never
      // read it.
      const std::string question = stamp_ ? ChangedOnDiskQuestion(name) : ReplaceExistingQuestion(name);
      if (ShowNotice(services_, question, kNoticeWarningYesNo, false) != kButtonYes) return false;
    }
  }
  if (!ConfirmStorableText(services_, *Editor, FileName())) return false;
  if (auto error = SaveEditorFile(*Editor, FromQ(FileName()), layout_)) {
    ShowNotice(services_, *error, kNoticeError, true);
    return false;
  }
  Editor->document()->setModified(false);
  // The new stamp lets the next Save tell this write from another program's.
  TakeStamp();
  return true;
}

// False when no dialog callback has been set.
bool TEditForm::SaveUnnamed() { return SaveWithDialog && SaveWithDialog(*this); }

void TEditForm::ShellSave() {
  if (FileName().isEmpty()) {
    SaveUnnamed();
  } else if (IsModified() || !FileFound(FromQ(FileName()))) {
    // An unchanged window would only write back what it read, over whatever
    // another program has put in the file since.
    Save();
  }
}

bool TEditForm::SaveNamed(const QString& name) {
  SetFileName(name);
  return Save();
}

bool TEditForm::AcceptsKind(WindowKind kind) const { return kind == kDeckWindow || kind == kTextWindow; }

bool TEditForm::SaveAsTo(const QString& name) {
  const QString previousName = FileName();
  const WindowKind previousKind = Tag();
  // A text window saved under .DCK becomes a deck window.
  if (Tag() == kTextWindow && ExtensionOf(FromQ(name)) == ".DCK") SetTag(kDeckWindow);
  SetFileName(name);
  if (!Save()) {
    // Nothing was written under the new name: the window stays on its file.
    SetFileName(previousName);
    // The kind is restored too, since a failed save to .DCK has already turned a text window into
    // a deck window.
    SetTag(previousKind);
    return false;
  }
  // Emitted after every successful Save as, whether the window holds a deck or plain text.
  Q_EMIT DeckRenamed(name);
  return true;
}

QString TEditForm::RunDeckName() const {
  if (Tag() == kDeckWindow) return FileName();
  // A form deck or a KAPRIN deck in the text editor runs as it stands.
  const std::string extension = ExtensionOf(FromQ(FileName()));
  // Any other text window has no deck to run and returns an empty name.
  return extension == ".DEK" || extension == ".PNR" ? FileName() : QString();
}

bool TEditForm::IsModified() const { return Editor->document()->isModified(); }

bool TEditForm::FormCloseQuery() {
  if (!IsModified()) return true;
  const QString name = FileName().isEmpty() ? QStringLiteral("This file") : FileName();
  switch (ShowNotice(services_, SaveChangesQuestion(FromQ(name)), kNoticeWarningYesNoCancel, false)) {
    case kButtonYes:
      // A window that could not be saved stays open, so nothing is lost.
      return FileName().isEmpty() ? SaveUnnamed() : Save();
    case kButtonNo: return true;
    // Cancel, or any other answer, keeps the window open.
    default: return false;
  }
}

void TEditForm::EditUndo() { Editor->undo(); }
void TEditForm::EditCut() { Editor->cut(); }
void TEditForm::EditCopy() { Editor->copy(); }
void TEditForm::EditPaste() { Editor->paste(); }
void TEditForm::ShowFind() { FindDialog->Open(); }
void TEditForm::ShowReplace() { ReplaceDialog->Open(); }

void TEditForm::SearchAgain(bool replaceMode) { search_->SearchAgain(replaceMode); }

void TEditForm::SettingsChanged() { ApplySettingsFont(*Editor, settings_); }

void TEditForm::Find() { search_->Find(*FindDialog); }

void TEditForm::Replace(bool all) { search_->Replace(all); }

void TEditForm::Comment1Click() { CommentSelection(*Editor); }

std::shared_ptr<const PrintDocument> TEditForm::DocumentToPrint() const {
  return std::make_shared<TextPrintDocument>(Tag(), Caption(), EditorLines(*Editor));
}

}  // namespace velmoran
