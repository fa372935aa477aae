#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "core/help/IndexFile.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace velmoran {

class UiServices;

// "Select Project": the entries of an index file; the chosen one is opened.
class TIndexDlg : public QDialog {
  Q_OBJECT

 public:
  // Opens a chosen entry's file (the main window's ReadaFile).
  using OpenFile = std::function<void(const QString& file)>;

  TIndexDlg(UiServices& services, const QString& indexFile, OpenFile open, QWidget* parent = nullptr);

  // Reads the index file into the headings and the list; an unreadable file
  // gives an error notice and false.
  bool LoadIndex();

  QString IndexFile() const { return indexFile_; }
  // Set while a chosen entry is being opened.
  bool IsBusy() const { return busy_; }

  void theListClick();
  void theListDblClick();
  void OKBtnClick();
  void HelpBtnClick();

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QListWidget* theList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 private:
  // The selected entry resolved against the index folder, or nothing.
  std::optional<ResolvedEntry> Selected() const;
  // Opens the selected entry; false (with a notice) when its file is missing.
  bool OpenSelected();

  UiServices& services_;
  QString indexFile_;
  OpenFile open_;
  bool busy_ = false;
  std::vector<IndexEntry> entries_;
};

}  // namespace velmoran
