#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "core/plot/PlotRecord.h"

class QComboBox;
class QDialogButtonBox;
class QSpinBox;

namespace velmoran {

class TableFileField;
class UiServices;

// "Compare Runs": one output column of every run of a table, a curve per run.
class TCompareRunsDlg : public QDialog {
  Q_OBJECT

 public:
  TCompareRunsDlg(UiServices& services, const QString& tableFile, int plotNumber, QWidget* parent = nullptr);

  // The plot OK made; empty before.
  std::optional<Plot> TakePlot() { return std::move(plot_); }

  TableFileField* TableFile;
  QComboBox* ColumnBox;
  QComboBox* XColumnBox;
  QSpinBox* FromRun;
  QSpinBox* ToRun;
  QDialogButtonBox* Buttons;

 private:
  void TableChanged();
  void OKClick();

  UiServices& services_;
  int plotNumber_;
  std::optional<Plot> plot_;
};

}  // namespace velmoran
