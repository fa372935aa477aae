/*
 * Wraps a TTableForm in an MDI child and passes the shell's save, edit and close requests on to
 * it. The caption ends with the "[*]" placeholder, so Qt shows the modified mark from the form's
 * flag. That mark is refreshed on every ModifiedChanged and after each save.
 */
#include "ui/table/TableWindow.h"

#include <QMdiArea>
#include <QStyle>

#include "platform/QtText.h"
#include "ui/table/TableForm.h"

namespace velmoran {

TTableWindow::TTableWindow(UiServices& services, ParamTable table)
    : TChildForm(kTableWindow), services_(services), form_(new TTableForm(services, std::move(table))) {
  setObjectName(QStringLiteral("TableWindow"));
  setWidget(form_);
  connect(form_, &TTableForm::ModifiedChanged, this, [this] { ShowCaption(); });
  ShowCaption();
  FitToGrid();
}

TTableWindow* TTableWindow::FromFile(UiServices& services, const QString& fileName, int units) {
  auto* window = new TTableWindow(services, ParamTable{});
  // A failed read deletes the half-built window; the reader's notice has already been shown by
  // then.
  if (!window->form_->ReadTable(fileName, units)) {
    delete window;
    return nullptr;
  }
  window->ShowCaption();
  window->FitToGrid();
  return window;
}

ParamTable& TTableWindow::Table() { return form_->Table(); }
const ParamTable& TTableWindow::Table() const { return form_->Table(); }

void TTableWindow::ShowCaption() {
  SetFileName(ToQ(form_->Table().fileName));
  // Qt replaces [*] with its modified mark only while windowModified is true.
  setWindowTitle(FileName() + QStringLiteral("[*]"));
  setWindowModified(form_->IsModified());
}

void TTableWindow::TableChanged() {
  form_->TableChanged();
  ShowCaption();
  FitToGrid();
}

void TTableWindow::FitToGrid() {
  // The frame around the grid: the title bar and the borders.
  const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
  const int title = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
  // The borders count on both sides; the title bar counts once, plus one border below.
  QSize size = form_->GridContentSize() + QSize(2 * border, title + border);
  if (mdiArea()) {
    // A scroll bar needed in one direction takes room from the other; the
    // window grows by it so that the other direction still fits.
    const QSize area = mdiArea()->viewport()->size();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize content = size;
    // Content taller than the area gets a vertical bar, so the width grows by the bar's extent,
    // and the reverse holds for width; the result is then capped to the area.
    if (content.height() > area.height()) size.rwidth() += bar;
    if (content.width() > area.width()) size.rheight() += bar;
    size = size.boundedTo(area);
  }
  // Never smaller than 160 by 90, even for an empty table.
  resize(size.expandedTo(QSize(160, 90)));
}

bool TTableWindow::FormCloseQuery() { return form_->FormCloseQuery(); }

bool TTableWindow::IsModified() const { return form_->IsModified(); }

void TTableWindow::ShellSave() {
  // Nothing is saved when the table is unchanged or the window has no file name.
  if (!form_->IsModified() || FileName().isEmpty()) return;
  form_->SaveToOwnFile();
  ShowCaption();
}

bool TTableWindow::SaveNamed(const QString& name) {
  const bool saved = form_->SaveTable(name);
  ShowCaption();
  return saved;
}

bool TTableWindow::SaveAsTo(const QString& name) { return SaveNamed(name); }

void TTableWindow::EditCut() {
  // Copied first, so the cleared values are on the clipboard.
  form_->CopytoClip();
  form_->Clear();
}

void TTableWindow::EditCopy() { form_->CopytoClip(); }

void TTableWindow::EditPaste() { form_->Paste(); }

}  // namespace velmoran
