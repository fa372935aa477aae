#pragma once

#include <QDialog>
#include <QString>

#include "core/decktools/DeckModel.h"
#include "core/shell/DefaultsFile.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace velmoran {

class UiServices;

// "Make PANORA File": reads a plain deck into its units, lets the user choose
// which parameters and inputs become form inputs, and writes the form deck.
class TMakePANORADlg : public QDialog {
  Q_OBJECT

 public:
  // `engineDir` holds the INFO folder and Header.txt.
  TMakePANORADlg(UiServices& services, const GeneralSettings& general, const QString& engineDir,
                 QWidget* parent = nullptr);

  // Parses the deck and fills the unit list; false when the deck cannot be
  // read (after a message).
  bool MakeDeck(const QString& deckName);

  void UnitBoxClick();
  void AllClick();
  void NoneClick();
  void OKBtnClick();

  // The form deck written by the last OK, or "".
  QString WrittenFile() const { return written_; }
  const decktools::DeckModel& Model() const { return model_; }

  QListWidget* UnitBox;
  QListWidget* ParBox;
  QListWidget* InpBox;
  QPushButton* All;
  QPushButton* None;
  QGroupBox* Include;
  QCheckBox* Header;
  QCheckBox* Simulationcard;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StoreSelections();
  void FillItems(QListWidget& box, const decktools::UnitRecord& unit, bool inputs);
  QListWidget* FocusedList() const;

  UiServices& services_;
  QString engineDir_;
  QString deckName_;
  decktools::DeckModel model_;
  int shownUnit_ = -1;
  bool inputsFocusedLast_ = false;
  QString written_;
};

}  // namespace velmoran
