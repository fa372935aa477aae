#pragma once

#include <QDialog>
#include <QPointer>

#include "core/plot/PlotModify.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmoran {

class TPlotChooser;
class TPlotForm;
class UiServices;

// "Modify Plot": edits a plot window's axes, titles, gridlines, legend and
// the looks of each series, and deletes a series.
class TModPlot : public QDialog {
  Q_OBJECT

 public:
  TModPlot(UiServices& services, TPlotForm* target, QWidget* parent = nullptr);

  // Fills the controls from the target's record; the last series is chosen.
  void FormActivate();
  // Shows series `index` (0-based) in the choosers and the row range.
  void ShowSeries(int index);

  void OKBtnClick();
  void DeleteClick();

  // The dialog's values as typed, for the chosen series.
  PlotModification Values() const;

  QListWidget* PlotLineBox;
  QLineEdit* MinXV;
  QLineEdit* MaxXV;
  QRadioButton* LinearX;
  QRadioButton* LogX;
  QComboBox* XStyle;
  QComboBox* XDigits;
  QLineEdit* TicksVX;
  QLineEdit* XAxisLabel;
  QCheckBox* XGridlines;
  QLineEdit* MinYV;
  QLineEdit* MaxYV;
  QRadioButton* LinearY;
  QRadioButton* LogY;
  QComboBox* YStyle;
  QComboBox* YDigits;
  QLineEdit* TicksVY;
  QLineEdit* YAxisLabel;
  QCheckBox* YGridLines;
  QLabel* FromRowLabel;
  QLineEdit* FromRowV;
  QLabel* ToRowLabel;
  QLineEdit* ToRowV;
  TPlotChooser* SpinLine;
  TPlotChooser* SpinSymbol;
  TPlotChooser* SpinColor;
  QCheckBox* SmoothingBox;
  QCheckBox* LegendBox;
  QPushButton* Delete;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  void BuildControls();
  QGroupBox* BuildAxis(const QString& title, const QString& letter);
  void Refuse(QLineEdit* edit, const ModifyResult& result);

  UiServices& services_;
  QPointer<TPlotForm> target_;
  int series_ = 0;  // 0-based
};

// Shows the modification dialog for a plot window, modally.
void ModifyPlotWindow(UiServices& services, TPlotForm* target, QWidget* parent);

}  // namespace velmoran
