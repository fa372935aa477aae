#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "core/table/TableModel.h"
#include "ui/shell/Capabilities.h"

class QTableView;

namespace velmoran {

class UiServices;
class TableGridModel;

// The parametric table window's content: the grid of runs and variables. The
// window kind 5000 and the MDI frame belong to the shell that hosts it; the
// frame prints through this widget's printable capability.
class TTableForm : public QWidget, public PrintableWindow {
  Q_OBJECT

 public:
  TTableForm(UiServices& services, ParamTable table, QWidget* parent = nullptr);
  ~TTableForm() override;

  // Reads a table file in place of the shown table: the deck is settled (the
  // second name tried, then the message), the window takes the stored size.
  // False with the reader's message when the file is not a table.
  bool ReadTable(const QString& fileName, int units = 1);
  // Saves to a file; a failed write is reported and the table stays modified.
  bool SaveTable(const QString& fileName);
  // Saves to the table's own file name; a new table that would replace a file
  // it was not read from asks first.
  bool SaveToOwnFile();

  QString GetS(int column, int row) const;
  ParamTable& Table() { return table_; }
  const ParamTable& Table() const { return table_; }
  QTableView* Grid() const { return grid_; }
  bool IsModified() const { return table_.modified; }

  // The Edit menu: Copy puts the selection on the clipboard as text; Clear
  // unsets the selected cells; Paste fills from the selection's top-left cell.
  void CopytoClip();
  void Clear();
  void Paste();
  // The selection as grid columns and rows (from 1); the current cell when none.
  struct Selection {
    int left = 1, top = 1, right = 1, bottom = 1;
  };
  Selection SelectedCells() const;
  void SelectCells(int left, int top, int right, int bottom);

  // Asks to save a changed table before closing; false keeps the window.
  bool FormCloseQuery();

  // The table's shape or values changed outside the grid (the dialogs).
  void TableChanged();
  // The content size of the grid: every column and row plus one pixel of grid line each.
  QSize GridContentSize() const;

  // The table as it stands: the caption, then groups of columns that fit the
  // page, each with the header row, header texts centred and values right-aligned.
  std::shared_ptr<const PrintDocument> DocumentToPrint() const override;

 Q_SIGNALS:
  void ModifiedChanged(bool modified);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyStoredSize();
  void MoveDown();

  UiServices& services_;
  ParamTable table_;
  TableGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  bool fileKnown_ = false;  // the table was read from or saved to its file
};

}  // namespace velmoran
