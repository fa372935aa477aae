#pragma once

#include <QDialog>
#include <QStringList>

#include "core/package/Distributable.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmoran {

struct AppState;
class UiServices;

// "Create PANORA Distributable": a folder with form decks, the files they
// name and, when asked, the program under its form-deck-only name with the
// engine and its runtime files. What the dialog showed at its last OK is kept
// in PANORAID.DFT in the program folder.
class TCreateIDDlg : public QDialog {
  Q_OBJECT

 public:
  TCreateIDDlg(UiServices& services, AppState& state, QWidget* parent = nullptr);

  void FormActivate();
  void BrowseBtnClick();
  void theDirEditEnter();
  void OKBtnClick();

  // What the last OK wrote, for the caller's report.
  const DistribResult& LastResult() const { return result_; }

  QLineEdit* TitleEdit;
  QLineEdit* AuthorEdit;
  QPlainTextEdit* thelist;
  QPushButton* BrowseBtn;
  QCheckBox* EncodeCB;
  QCheckBox* CreateDistribCB;
  QLineEdit* theDirEdit;
  QLabel* Progress;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList FileLines() const;
  // An empty edit refuses OK: its text selected, a beep, the dialog stays.
  bool Refuse(QLineEdit* edit);

  UiServices& services_;
  AppState& state_;
  DistribResult result_;
  bool working_ = false;
};

}  // namespace velmoran
