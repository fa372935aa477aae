#pragma once

#include <QDialog>
#include <optional>

#include "core/table/RunResults.h"

class QDialogButtonBox;
class QTableWidget;

namespace velmoran {

class TableFileField;
class UiServices;

// "Collect Results": output columns, each with a statistic, gathered from
// every run of a table.
class TCollectResultsDlg : public QDialog {
  Q_OBJECT

 public:
  TCollectResultsDlg(UiServices& services, const QString& tableFile, QWidget* parent = nullptr);

  std::optional<ResultsTable> TakeResults() { return std::move(results_); }
  QString TableFileName() const;

  TableFileField* TableFile;
  // One row per output column: a check box with its name, and the statistic.
  QTableWidget* ColumnList;
  QDialogButtonBox* Buttons;

 private:
  void TableChanged();
  void OKClick();

  UiServices& services_;
  std::optional<ResultsTable> results_;
};

}  // namespace velmoran
