/*
 * Shows a parametric table in an editable grid and carries the Edit, save, close and print actions
 * on it. TTableForm owns the ParamTable and gives TableGridModel a reference to it, so the view
 * reads and writes that same table. After a change made outside the model (a read, Clear, Paste or
 * a dialog), the form calls Reset or CellsChanged so the view reads the table again. TableHeader
 * draws the column labels itself, and CellDelegate stores every edit as it is typed, so the table
 * is current even while an editor is open. ModifiedChanged passes the table's modified flag on to
 * the hosting window.
 */
#include "ui/table/TableForm.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/common/Messages.h"
#include "core/table/TableEdits.h"
#include "core/table/TableFile.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"
#include "ui/table/TableGridModel.h"
#include "ui/table/TablePrintDocument.h"

namespace velmoran {

namespace {

// The header row: the column number small and green at the top left, the
// name centred 10 pixels below the top.
class TableHeader : public QHeaderView {
 public:
  explicit TableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

 protected:
  // The frame of a section without the model's text.
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
    // Only the style's header frame is drawn and the base class's text is left out, so the labels
    // drawn in paintEvent do not overlap it.
    QStyleOptionHeader frame;
    initStyleOption(&frame);
    frame.rect = rect;
    frame.section = logicalIndex;
    style()->drawControl(QStyle::CE_Header, &frame, painter, this);
  }
  // The labels over the frames: the column number small and green at the top
  // left, the name centred 10 pixels below the top.
  void paintEvent(QPaintEvent* event) override {
    // The base pass draws every section's frame through paintSection, and the labels are then
    // drawn on the same viewport.
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    QFont small(QStringLiteral("Arial"));
    small.setPointSize(6);
    QFont name(QStringLiteral("Arial"));
    name.setPointSize(10);
    // Sections outside the repainted rectangle are skipped; both rectangles are in viewport
    // coordinates.
    for (int section = 0; section < count(); ++section) {
      const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), viewport()->height());
      if (!rect.intersects(event->rect())) continue;
      painter.setPen(QColor(0, 128, 0));
      painter.setFont(small);
      // Section 0 is labelled 1, matching the table's 1-based column numbers.
      painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(section + 1));
      painter.setFont(name);
      painter.setPen(Qt::black);
      const QString text = model()->headerData(section, Qt::Horizontal).toString();
      const int width = QFontMetrics(name).horizontalAdvance(text);
      // The name is centred but starts at least 1 pixel from the left edge. A 90-pixel section
      // with a 60-pixel name starts at left + 15; a 120-pixel name gives (90 - 120) / 2 = -15, so
      // it starts at left + 1 and runs past the right edge.
      const int x = rect.left() + std::max(1, (rect.width() - width) / 2);
      // A point passed to drawText is the baseline, so the ascent is added to put the top of the
      // letters 10 pixels below the top.
      painter.drawText(QPoint(x, rect.top() + 10 + QFontMetrics(name).ascent()), text);
    }
  }
  // Every section asks for 90 by 30, the same default section size and fixed height that the form
  // sets.
  QSize sectionSizeFromContents(int) const override { return {90, 30}; }
};

// Each change of the typed text is stored at once; a text that is not a
// number leaves the value as it was.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // The persistent index follows the cell if rows or columns move while the editor is open, and
    // it becomes invalid if the cell goes, so a late keystroke writes nothing.
    QPersistentModelIndex cell(index);
    // setData needs a non-const model, and the index only gives a const pointer.
    auto* model = const_cast<QAbstractItemModel*>(index.model());
    // Every keystroke is passed to setData at once. textEdited fires only for user edits and not
    // for setText, so filling the editor in setEditorData stores nothing.
    connect(edit, &QLineEdit::textEdited, edit, [model, cell](const QString& text) {
      if (cell.isValid()) model->setData(cell, text, Qt::EditRole);
    });
    return edit;
  }
  // The editor starts with the cell's text. The view calls this again each
  // time the typed text stores a value; the text being typed must stay as it is.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    // The property marks an editor that is already filled. Without it, each dataChanged from a
    // stored keystroke would reset the typed text and the caret.
    if (editor->property("started").toBool()) return;
    editor->setProperty("started", true);
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
  }
  // The text is stored as it is typed; closing the editor stores nothing more.
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

  // Called after Enter closes the editor; TTableForm sets it to move one row down. While it is
  // empty, Enter goes on to the base filter.
  std::function<void()> onEnter;

 protected:
  // Enter ends the edit and moves one row down.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onEnter) {
        auto* editor = static_cast<QWidget*>(object);
        // NoHint closes the editor without the view moving the current cell, so onEnter alone
        // decides the move; setModelData adds no extra write.
        Q_EMIT const_cast<CellDelegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
        onEnter();
        // The key is consumed so the base filter does not handle it as well.
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }
};

}  // namespace

TTableForm::TTableForm(UiServices& services, ParamTable table, QWidget* parent)
    : QWidget(parent), services_(services), table_(std::move(table)) {
  setObjectName(QStringLiteral("TableForm"));
  // The model holds a reference to table_, so table_ must stay the same object. ReadTable
  // move-assigns into it and then resets the model.
  model_ = new TableGridModel(table_, this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("Grid"));
  // Set before setModel, so the model is attached to this header.
  grid_->setHorizontalHeader(new TableHeader(grid_));
  grid_->setModel(model_);
  auto* delegate = new CellDelegate(grid_);
  // Enter inside an editor and Enter on the grid both end in MoveDown.
  delegate->onEnter = [this] { MoveDown(); };
  grid_->setItemDelegate(delegate);
  grid_->horizontalHeader()->setMinimumSectionSize(20);
  grid_->horizontalHeader()->setDefaultSectionSize(90);
  // Matches TableHeader's 90 by 30 sections; rows are 20 pixels high and the run-number column is
  // 45 pixels wide.
  grid_->horizontalHeader()->setFixedHeight(30);
  grid_->verticalHeader()->setDefaultSectionSize(20);
  grid_->verticalHeader()->setFixedWidth(45);
  grid_->verticalHeader()->setSectionsClickable(false);
  grid_->horizontalHeader()->setSectionsClickable(false);
  // AnyKeyPressed lets typing on a cell open an editor, and CellDelegate stores that typing.
  grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The grid is filtered for Enter and Delete, and the run-number header for clicks; see
  // eventFilter.
  grid_->installEventFilter(this);
  grid_->verticalHeader()->viewport()->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);
  setWindowTitle(ToQ(table_.fileName));
  // The model's signal carries no value, so the form adds the table's current flag.
  connect(model_, &TableGridModel::ModifiedChanged, this, [this] { Q_EMIT ModifiedChanged(table_.modified); });
  // A current cell is set only when there is at least one run and one variable; index(0, 0) of an
  // empty model is invalid.
  if (table_.Runs() > 0 && table_.Variables() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

TTableForm::~TTableForm() = default;

bool TTableForm::ReadTable(const QString& fileName, int units) {
  const std::string name = FromQ(fileName);
  TableReadResult read = ReadTableFile(name);
  // With no table the reader gives a notice, and the shown table, title and model stay as they
  // were.
  if (!read.table) {
    ShowNotice(services_, *read.notice);
    return false;
  }
  // The resolved deck name replaces the stored one when they differ; its notice is shown only
  // after the table is in place and the window resized.
  const TableDeck deck = ResolveTableDeck(name, read.table->deckName.Text(), units);
  if (deck.deckName != read.table->deckName.Text()) read.table->deckName.SetText(deck.deckName);
  // Move-assignment keeps the same table_ object the model refers to; Reset then makes the view
  // read its rows and columns again.
  table_ = std::move(*read.table);
  model_->Reset();
  setWindowTitle(fileName);
  // Sized after Reset, so GridContentSize counts the new rows and columns.
  ApplyStoredSize();
  if (deck.notice) ShowNotice(services_, *deck.notice);
  fileKnown_ = true;
  // A table just read counts as unchanged, even where the deck name was replaced above.
  table_.modified = false;
  Q_EMIT ModifiedChanged(false);
  return true;
}

void TTableForm::ApplyStoredSize() {
  // The stored client rectangle caps the size: content of 900 by 400 with a stored 600 by 500
  // becomes 600 by 400. A zero or negative stored width or height leaves the full content size.
  const int width = table_.client.right - table_.client.left;
  const int height = table_.client.bottom - table_.client.top;
  QSize size = GridContentSize();
  if (width > 0 && height > 0) size = size.boundedTo(QSize(width, height));
  resize(size);
}

bool TTableForm::SaveToOwnFile() {
  // A new table takes its deck's name: a table saved there before would be
  // lost without a word.
  const QString fileName = ToQ(table_.fileName);
  // fileKnown_ stays false until the first read or save; any answer but Yes saves nothing.
  if (!fileKnown_ && QFileInfo::exists(fileName) &&
      ShowNotice(services_, table_.fileName + " already exists.  Replace it?", kNoticeWarningYesNo, true) != kButtonYes)
    return false;
  return SaveTable(fileName);
}

bool TTableForm::SaveTable(const QString& fileName) {
  // The window's place and size go into the table before the write, so ApplyStoredSize can use
  // them on the next read; the client rectangle always starts at 0, 0.
  const QRect r = rect();
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  // Narrowed to the table's 16-bit fields.
  table_.originX = static_cast<std::int16_t>(origin.x());
  table_.originY = static_cast<std::int16_t>(origin.y());
  table_.client = {0, 0, static_cast<std::int16_t>(r.width()), static_cast<std::int16_t>(r.height())};
  if (auto error = velmoran::SaveTable(table_, FromQ(fileName))) {
    ShowNotice(services_, *error);
    return false;
  }
  fileKnown_ = true;
  setWindowTitle(fileName);
  // The signal says false without reading table_.modified.
  Q_EMIT ModifiedChanged(false);
  return true;
}

// Column and row count from 1; row 0 is the header text, as headerData uses it.
QString TTableForm::GetS(int column, int row) const { return ToQ(velmoran::GetS(table_, column, row)); }

TTableForm::Selection TTableForm::SelectedCells() const {
  const QModelIndexList cells = grid_->selectionModel()->selectedIndexes();
  Selection s;
  // With nothing selected, the selection is the current cell, or cell 1, 1 when there is no
  // current cell.
  if (cells.isEmpty()) {
    const QModelIndex current = grid_->currentIndex();
    s.left = s.right = current.isValid() ? current.column() + 1 : 1;
    s.top = s.bottom = current.isValid() ? current.row() + 1 : 1;
    return s;
  }
  // Start values: 1 << 30 lies above any column or row number and 0 below any, so the first cell
  // sets all four.
  s.left = s.top = 1 << 30;
  s.right = s.bottom = 0;
  // The bounding box of all selected cells, from 1: model cells (column 1, row 1) and (column 3,
  // row 4) give left 2, top 2, right 4 and bottom 5, even when the cells between them are not
  // selected.
  for (const QModelIndex& i : cells) {
    s.left = std::min(s.left, i.column() + 1);
    s.right = std::max(s.right, i.column() + 1);
    s.top = std::min(s.top, i.row() + 1);
    s.bottom = std::max(s.bottom, i.row() + 1);
  }
  return s;
}

void TTableForm::SelectCells(int left, int top, int right, int bottom) {
  grid_->clearSelection();
  // The arguments count from 1 like Selection, so one is subtracted to make model indices.
  const QItemSelection range(model_->index(top - 1, left - 1), model_->index(bottom - 1, right - 1));
  grid_->selectionModel()->select(range, QItemSelectionModel::Select);
  // NoUpdate moves the current cell to the top-left corner without changing the selection just
  // made.
  grid_->selectionModel()->setCurrentIndex(model_->index(top - 1, left - 1), QItemSelectionModel::NoUpdate);
}

void TTableForm::CopytoClip() {
  const Selection s = SelectedCells();
  // The bounding box is passed, so unselected cells inside it are copied too.
  const std::string text = CopyText(table_, {s.left, s.top, s.right, s.bottom});
  // The whole selection: a text cut at a fixed length would end in a cell cut short.
  QApplication::clipboard()->setText(ToQ(text));
}

void TTableForm::Clear() {
  const Selection s = SelectedCells();
  // The table is cleared directly, so the model is told that any cell may have changed, and the
  // window gets the flag.
  ClearCells(table_, {s.left, s.top, s.right, s.bottom});
  model_->CellsChanged();
  Q_EMIT ModifiedChanged(table_.modified);
}

void TTableForm::Paste() {
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  // With no clipboard data, or data without text, the table stays as it was.
  if (!clip || !clip->hasText()) return;
  // The whole text: a cut would store a number cut short and leave later runs out.
  const std::string text = FromQ(QApplication::clipboard()->text());
  const Selection s = SelectedCells();
  // Only the selection's top-left corner is passed. Any complaint about the text is shown after
  // the grid displays what was stored.
  const auto bad = PasteText(table_, s.left, s.top, text);
  model_->CellsChanged();
  Q_EMIT ModifiedChanged(table_.modified);
  if (bad) ShowNotice(services_, *bad);
}

bool TTableForm::FormCloseQuery() {
  // A table with no file name, or one that is unchanged, closes without a question.
  if (table_.fileName.empty() || !table_.modified) return true;
  const int answer = ShowNotice(services_, SaveChangesQuestion(table_.fileName), kNoticeWarningYesNoCancel, true);
  // Yes closes only when the save succeeds, and No closes without saving; Cancel or any other
  // answer keeps the window.
  if (answer == kButtonYes) return SaveToOwnFile();
  return answer == kButtonNo;
}

void TTableForm::TableChanged() {
  // A full reset, because the dialogs may change the number of runs or variables.
  model_->Reset();
  setWindowTitle(ToQ(table_.fileName));
}

QSize TTableForm::GridContentSize() const {
  // Each header, column and row adds one pixel for its grid line, and the frame counts on both
  // sides. Three 90-pixel columns, a 45-pixel run column and a frame of 1 give 46 + 3 * 91 + 2 =
  // 321 pixels wide.
  int width = grid_->verticalHeader()->width() + 1;
  for (int c = 0; c < model_->columnCount(); ++c) width += grid_->columnWidth(c) + 1;
  int height = grid_->horizontalHeader()->height() + 1;
  for (int r = 0; r < model_->rowCount(); ++r) height += grid_->rowHeight(r) + 1;
  return {width + 2 * grid_->frameWidth(), height + 2 * grid_->frameWidth()};
}

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
  // A click on the run numbers selects nothing.
  if (watched == grid_->verticalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
    // The beep refuses the click, and returning true keeps the header from selecting the row.
    services_.Beep();
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the grid, outside an editor, moves down just as the delegate does.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      MoveDown();
      return true;
    }
    // Delete (outside the cell editor) unsets the selected cells: Cut without the copy.
    if (key->key() == Qt::Key_Delete) {
      Clear();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTableForm::MoveDown() {
  const QModelIndex current = grid_->currentIndex();
  // On the last row, or with no current cell, nothing moves; the column always stays the same.
  if (current.isValid() && current.row() + 1 < model_->rowCount())
    grid_->setCurrentIndex(model_->index(current.row() + 1, current.column()));
}

std::shared_ptr<const PrintDocument> TTableForm::DocumentToPrint() const {
  // The document takes table_ by value, so later edits do not change a print job already made.
  return std::make_shared<TablePrintDocument>(ToQ(table_.fileName), table_);
}

}  // namespace velmoran
