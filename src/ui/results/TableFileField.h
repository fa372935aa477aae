#pragma once

#include <QWidget>
#include <optional>

#include "core/table/TableModel.h"

class QLineEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// A table file's name with Browse; reads the table when the name is settled
// and says so by a signal, with the table's notice shown once.
class TableFileField : public QWidget {
  Q_OBJECT

 public:
  TableFileField(UiServices& services, QWidget* parent = nullptr);

  void SetFileName(const QString& fileName);
  QString FileName() const;
  // The table read last; nothing when the name reads none.
  const std::optional<ParamTable>& Table() const { return table_; }

  QLineEdit* Edit;
  QPushButton* Browse;

 Q_SIGNALS:
  void TableChanged();

 private:
  void Load();

  UiServices& services_;
  std::optional<ParamTable> table_;
  QString loaded_;
};

}  // namespace velmoran
