#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "core/setup/EngineOptions.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace velmoran {

struct AppState;
class TColourSwatch;
class UiServices;

// "VELMORAN Setup": edits the program's settings records and the engine
// options in CNFGSV.SLV. OK and Cancel both apply the values; Store applies
// them and writes VELMORAN.DFT.
class TSetupDlg : public QDialog {
  Q_OBJECT

 public:
  TSetupDlg(UiServices& services, AppState& state, QWidget* parent = nullptr);

  void FormActivate();
  void TabSetClick(int index);
  void OKBtnClick();
  void StoreClick();
  void SpeedButton1Click(int tag);
  void Color1BoxMouseDown(int tag);
  void ComboBox1Click(int tag, int index);

  // Config
  std::array<QCheckBox*, kEngineOptionCount> Options{};  // SimStatus ... PrintWarnings
  // PANORA
  QRadioButton* SIB;
  QRadioButton* English;
  QCheckBox* Header;
  QCheckBox* Simulationcard;
  // Compile
  QLineEdit* Compile;
  QLineEdit* Build;
  QLineEdit* DOSCommand;
  // Directories: SOLVIK, KAPRINX, LOMBEX, VARNOSTE, QUIL, TABLON
  std::array<QLineEdit*, 6> Directories{};
  QLabel* KaprinLabel;
  // Links
  std::array<QLineEdit*, 4> LinkFiles{};
  std::array<QToolButton*, 4> SpeedButtons{};
  // Font
  QComboBox* FontBox;
  QSpinBox* SizeSpin;
  std::array<TColourSwatch*, 4> ColorBoxes{};
  std::array<QComboBox*, 4> StyleBoxes{};

  QTabBar* TabSet;
  QStackedWidget* Notebook;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* Store;

 Q_SIGNALS:
  // The settings were applied; forms convert their values from the units
  // they had, editors and viewers take the new font and colours.
  void SettingsChanged(int previousUnits);

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  QWidget* ConfigPage();
  QWidget* PanoraPage();
  QWidget* CompilePage();
  QWidget* DirectoriesPage();
  QWidget* LinksPage();
  QWidget* FontPage();
  void Apply();

  UiServices& services_;
  AppState& state_;
  bool optionsLoaded_ = false;  // CNFGSV.SLV was read at activation
};

}  // namespace velmoran
