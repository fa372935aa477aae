#pragma once

#include <QColor>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmoran {

class UiServices;

// "Select Color": the form's background colour as a swatch and its text.
class TBackColorDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TBackColorDlg(UiServices& services, QWidget* parent = nullptr);

  // The colour text in and out: a name or "RGB(r,g,b)"; a text that names no
  // form colour shows white.
  void SetColourText(const QString& text);
  QString ColourText() const;

  void ColorSwatchClick();

  QPushButton* ColorSwatch;
  QLineEdit* ColorText;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 private:
  UiServices& services_;
  QColor colour_;
};

// The background command: shows the dialog with the Source's background
// colour and, on OK, writes the colour into the Source. True after OK.
bool EditBackgroundColour(UiServices& services, TBackColorDlg& dialog, QPlainTextEdit& source);

}  // namespace velmoran
