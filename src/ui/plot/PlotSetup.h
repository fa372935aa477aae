#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

#include "core/plot/ColumnTable.h"
#include "core/plot/PlotAxis.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace velmoran {

class TPlotChooser;
class TPlotForm;
class UiServices;

// "Plot Setup": makes a plot window from an engine output file of the
// current deck's folder, or adds curves to an existing plot window.
class TPlotSetup : public QDialog {
  Q_OBJECT

 public:
  explicit TPlotSetup(UiServices& services, QWidget* parent = nullptr);
  ~TPlotSetup() override;

  // New plot: the deck whose folder is searched for output files.
  void SetNewMode(const QString& deckFileName);
  // Overlay onto target: the file (the deck's plot file) whose folder is searched.
  void SetOverlayMode(TPlotForm* target, const QString& startFileName);

  // Lists the files, reads the first and fills the controls; runs when the
  // dialog is shown.
  void FormActivate();
  // Reads the file selected in the file list.
  void ReadSelectedFile();

  void OKBtnClick();
  void CancelBtnClick();

  // The window made by OK in new mode; the caller shows it.
  std::unique_ptr<TPlotForm> TakePlot();

  const ColumnTable& Table() const { return table_; }

  // The running plot number: one more than the last made in this program.
  static int LastPlotNumber();
  // Takes the number of a new plot made elsewhere, so captions stay unique.
  static int NextPlotNumber();

  QListWidget* PlotFileList;
  QGroupBox* XAxisGroup;
  QListWidget* ListBoxX;
  QLineEdit* MinXV;
  QLineEdit* MaxXV;
  QRadioButton* LinearX;
  QRadioButton* LogX;
  QComboBox* XStyle;
  QComboBox* XDigits;
  QLineEdit* TicksVX;
  QGroupBox* YAxisGroup;
  QListWidget* ListBoxY;
  QLineEdit* MinYV;
  QLineEdit* MaxYV;
  QRadioButton* LinearY;
  QRadioButton* LogY;
  QComboBox* YStyle;
  QComboBox* YDigits;
  QLineEdit* TicksVY;
  QLineEdit* FromRowV;
  QLineEdit* ToRowV;
  TPlotChooser* SpinLine;
  TPlotChooser* SpinSymbol;
  TPlotChooser* SpinColor;
  QCheckBox* SmoothingBox;
  QCheckBox* LegendBox;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void BuildControls();
  void FillColumnLists();
  void ListBoxXClick();
  void ListBoxYChanged();
  void ShowProposal(const AxisProposal& proposal, QLineEdit* min, QLineEdit* max, QComboBox* digits, QLineEdit* ticks);
  void SetAxisControlsEnabled(bool enabled);
  void ReleaseTable();
  bool CheckRange(QLineEdit* edit, int kind, double low, bool logarithmic, double& value);
  std::vector<int> SelectedYColumns() const;

  UiServices& services_;
  bool overlay_ = false;
  QPointer<TPlotForm> target_;
  QString startFile_;
  QString savedStartFile_;
  QStringList files_;
  ColumnTable table_;
  std::unique_ptr<TPlotForm> made_;
};

}  // namespace velmoran
