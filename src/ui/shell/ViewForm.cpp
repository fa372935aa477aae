/*
 * TViewForm shows a file read-only in an MDI child window. An ordinary file goes into a
 * QPlainTextEdit. A file larger than kLargeTextFileBytes goes into a TLargeTextView instead, which
 * takes the editor's place as the window's widget. Copy, find and font changes each test
 * LargeViewer and act on whichever view holds the file. The find dialog's Find signal drives the
 * search, which beeps when nothing is found.
 */
#include "ui/shell/ViewForm.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include "platform/QtText.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/LargeTextView.h"
#include "ui/shell/Services.h"
#include "ui/shell/TextEditing.h"

namespace velmoran {

TViewForm::TViewForm(UiServices& services, const GeneralSettings& settings, WindowKind kind)
    : TChildForm(kind), services_(services), settings_(settings) {
  setObjectName(QStringLiteral("ViewForm"));
  Viewer = new QPlainTextEdit(this);
  Viewer->setObjectName(QStringLiteral("Viewer"));
  Viewer->setReadOnly(true);
  // No wrapping and both scroll bars always shown, so each line of the file stays one line on
  // screen.
  Viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
  Viewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Viewer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setWidget(Viewer);
  ApplySettingsFont(*Viewer, settings_);
  MakeEditorPopup(*Viewer, false);

  FindDialog = new TFindDialog(false, this);
  // Searches start downward, and the whole-word option is hidden from the user.
  FindDialog->SetDown(true);
  FindDialog->SetWholeWordVisible(false);
  connect(FindDialog, &TFindDialog::Find, this, &TViewForm::Find);
  resize(640, 420);
}

bool TViewForm::Load(const QString& fileName) {
  // An editor holds many times a file's size; long runs write listings and
  // output files of hundreds of megabytes.
  if (QFileInfo(fileName).size() > static_cast<qint64>(kLargeTextFileBytes)) {
    auto* large = new TLargeTextView(this);
    if (!large->Open(fileName)) {
      delete large;
      return false;
    }
    LargeViewer = large;
    LargeViewer->setFont(Viewer->font());
    setWidget(LargeViewer);  // lets go of the editor
    // Reparented to the form so it lives on hidden; SettingsChanged still sets its font and copies
    // that font to the large view.
    Viewer->setParent(this);
    Viewer->hide();
    SetFileName(fileName);
    return true;
  }
  if (!LoadEditorFile(*Viewer, FromQ(fileName))) return false;
  SetFileName(fileName);
  // Places the cursor at the start, so the file is shown from its first line.
  Viewer->moveCursor(QTextCursor::Start);
  return true;
}

void TViewForm::EditCopy() {
  if (LargeViewer) {
    LargeViewer->Copy();
  } else {
    Viewer->copy();
  }
}
void TViewForm::ShowFind() { FindDialog->Open(); }
void TViewForm::SearchAgain(bool) { Find(); }
void TViewForm::SettingsChanged() {
  ApplySettingsFont(*Viewer, settings_);
  // Viewer's font is the source for both views, even while Viewer is hidden, so the large view
  // follows it.
  if (LargeViewer) LargeViewer->setFont(Viewer->font());
}

void TViewForm::Find() {
  // The large view gets the find text converted by FromEditorText, together with the dialog's
  // options; the editor search takes the whole dialog.
  const bool found = LargeViewer ? LargeViewer->Search(FromEditorText(FindDialog->FindText()), FindDialog->Options())
                                 : FindInEditor(*Viewer, *FindDialog);
  if (!found) services_.Beep();
}

}  // namespace velmoran
