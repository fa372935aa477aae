#pragma once

#include <optional>

#include "core/plot/PlotRecord.h"
#include "core/table/RunResults.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace velmoran {

class UiServices;

// The results of a table's runs: one row per run, its varied values, then the
// statistics collected. Copies as tab-separated text, saves as CSV, prints,
// and draws one statistic against one varied value.
class TResultsForm : public TChildForm, public EditableWindow, public PrintableWindow {
  Q_OBJECT

 public:
  TResultsForm(UiServices& services, ResultsTable results, const QString& tableFile);

  const ResultsTable& Results() const { return results_; }
  // The grid as text: a header line, then a line per run; cells split by `separator`.
  QString GridText(QChar separator) const;
  bool SaveCsv(const QString& fileName);

  // EditableWindow
  void EditCopy() override;
  bool HasEditor() const override { return false; }
  // PrintableWindow
  bool PrintDocument(QPrinter& printer) override;

  QTableWidget* Grid;
  QComboBox* VariableBox;
  QComboBox* StatisticBox;
  QPushButton* PlotButton;
  QPushButton* SaveButton;
  QPushButton* CopyButton;

 Q_SIGNALS:
  // The response plot asked for; whoever shows plot windows shows it.
  void PlotRequested(const Plot& plot);

 private:
  void SaveClick();
  void PlotClick();

  UiServices& services_;
  ResultsTable results_;
};

}  // namespace velmoran
