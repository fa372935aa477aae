#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// "Display File": a file's lines in a read-only memo.
class TDisplayFileDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TDisplayFileDlg(QWidget* parent = nullptr);

  // Loads the file's lines; false when it cannot be read.
  bool LoadFile(const QString& path);

  QPlainTextEdit* ViewFile;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Shows a file modally; a file that cannot be read gives an error notice
// instead. Returns the dialog's result, or Rejected.
int ShowFileDialog(UiServices& services, const QString& path, QWidget* parent);

}  // namespace velmoran
