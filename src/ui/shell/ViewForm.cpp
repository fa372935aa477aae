#include "ui/shell/ViewForm.h"

#include <QPlainTextEdit>

#include "platform/QtText.h"
#include "ui/print/WindowPrint.h"
#include "ui/shell/FindDialog.h"
#include "ui/shell/Services.h"
#include "ui/shell/TextEditing.h"

namespace velmoran {

TViewForm::TViewForm(UiServices& services, const GeneralSettings& settings, WindowKind kind)
    : TChildForm(kind), services_(services), settings_(settings) {
  setObjectName(QStringLiteral("ViewForm"));
  Viewer = new QPlainTextEdit(this);
  Viewer->setObjectName(QStringLiteral("Viewer"));
  Viewer->setReadOnly(true);
  Viewer->setLineWrapMode(QPlainTextEdit::NoWrap);
  Viewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Viewer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setWidget(Viewer);
  ApplySettingsFont(*Viewer, settings_);
  MakeEditorPopup(*Viewer, false);

  FindDialog = new TFindDialog(false, this);
  FindDialog->SetDown(true);
  FindDialog->SetWholeWordVisible(false);
  connect(FindDialog, &TFindDialog::Find, this, &TViewForm::Find);
  resize(640, 420);
}

bool TViewForm::Load(const QString& fileName) {
  if (!LoadEditorFile(*Viewer, FromQ(fileName))) return false;
  SetFileName(fileName);
  Viewer->moveCursor(QTextCursor::Start);
  return true;
}

void TViewForm::EditCopy() { Viewer->copy(); }
void TViewForm::ShowFind() { FindDialog->Open(); }
void TViewForm::SearchAgain(bool) { Find(); }
void TViewForm::SettingsChanged() { ApplySettingsFont(*Viewer, settings_); }

void TViewForm::Find() {
  if (!FindInEditor(*Viewer, *FindDialog)) services_.Beep();
}

std::shared_ptr<const PrintDocument> TViewForm::DocumentToPrint() const {
  return std::make_shared<TextPrintDocument>(Tag(), Caption(), EditorLines(*Viewer));
}

}  // namespace velmoran
