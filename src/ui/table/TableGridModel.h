#pragma once

#include <QAbstractTableModel>

#include "core/table/TableModel.h"

namespace velmoran {

// The table's cells for a QTableView: model row r is run r + 1, model column
// c is variable c + 1. The header row and the run-number column are the view's
// headers. Typed texts follow the cell rules of the table core.
class TableGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TableGridModel(ParamTable& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  ParamTable& Table() { return table_; }
  // The table's shape or many values changed.
  void Reset();
  void CellsChanged();

 Q_SIGNALS:
  void ModifiedChanged();

 private:
  ParamTable& table_;
};

}  // namespace velmoran
