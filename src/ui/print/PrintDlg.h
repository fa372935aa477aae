#pragma once

#include <QDialog>

#include "ui/print/render/PrintDocument.h"

class QListWidget;
class QPrinter;
class QPushButton;

namespace velmoran {

class UiServices;

// "Select Windows to Print": the open windows in two lists, those to print
// on the right in the order they are printed. OK prints them as one job.
class TPrintDlg : public QDialog {
  Q_OBJECT

 public:
  // The current document (index into documents, -1 for none) starts on the
  // Print list, every other one on the Windows list. The job goes to the
  // printer, or to the system's default printer when there is none; a
  // printer that names no device and no file is chosen first.
  TPrintDlg(UiServices& services, PrintDocuments documents, int current = 0, QPrinter* printer = nullptr,
            QWidget* parent = nullptr);
  ~TPrintDlg() override;

  // The documents of the Print list, in its order.
  PrintDocuments Selected() const;

  void IncludeBtnClick();
  void IncAllBtnClick();
  void ExcludeBtnClick();
  void ExAllBtnClick();
  void OKBtnClick();
  void HelpBtnClick();
  // Buttons follow the lists' contents.
  void SetButtons();

  QListWidget* SrcList;
  QListWidget* DstList;
  QPushButton* IncludeBtn;
  QPushButton* IncAllBtn;
  QPushButton* ExcludeBtn;
  QPushButton* ExAllBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 private:
  void MoveSelected(QListWidget* from, QListWidget* to);
  void MoveAll(QListWidget* from, QListWidget* to);
  void AddEntry(QListWidget* list, int document);

  UiServices& services_;
  PrintDocuments documents_;
  QPrinter* printer_;
  std::unique_ptr<QPrinter> ownPrinter_;
};

// The system's printer set-up for a printer (a device, or a PDF file through
// "print to file"); false when cancelled.
bool ChoosePrinter(UiServices& services, QPrinter& printer, QWidget* parent = nullptr);

}  // namespace velmoran
