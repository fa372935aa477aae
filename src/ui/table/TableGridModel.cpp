/*
 * Presents the referenced ParamTable to a QTableView without a copy: model row r and column c map
 * to run r + 1 and variable c + 1, and table row 0 gives the column names. Edits go through the
 * table core's TypeCell. Changes made to the table elsewhere reach the view only when the owner
 * calls Reset for a new shape or CellsChanged for new values.
 */
#include "ui/table/TableGridModel.h"

#include "core/table/TableEdits.h"
#include "platform/QtText.h"

namespace velmoran {

TableGridModel::TableGridModel(ParamTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table) {}

// Only the root has rows; any valid parent has none, as a flat table requires.
int TableGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.Runs(); }

int TableGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.Variables(); }

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // The display text and the edit text are the same string, so an editor opens with the text the
  // cell shows.
  if (role == Qt::DisplayRole || role == Qt::EditRole) return ToQ(GetS(table_, index.column() + 1, index.row() + 1));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignTop);
  return {};
}

QVariant TableGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // Horizontal headers read row 0 of the table; vertical headers number the runs from 1.
  if (orientation == Qt::Horizontal) return ToQ(GetS(table_, section + 1, 0));
  return section + 1;
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const bool wasModified = table_.modified;
  // A text the core refuses returns false and emits nothing, so the view keeps the old value.
  if (!TypeCell(table_, index.column() + 1, index.row() + 1, FromQ(value.toString()))) return false;
  Q_EMIT dataChanged(index, index);
  // Only the step from unmodified to modified is signalled; edits to a table already changed emit
  // nothing.
  if (!wasModified) Q_EMIT ModifiedChanged();
  return true;
}

void TableGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

void TableGridModel::CellsChanged() {
  // An empty table has no valid corner indices, so nothing is emitted.
  if (rowCount() > 0 && columnCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace velmoran
