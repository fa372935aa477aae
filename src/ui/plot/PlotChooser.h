#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

class QBoxLayout;
class QCheckBox;
class QToolButton;

namespace velmoran {

// A chooser of a line style, symbol or colour: a box showing the current
// choice and an up/down button pair. Down increases the value and wraps from
// the largest to 0; up decreases it and wraps from 0 to the largest.
class TPlotChooser : public QWidget {
  Q_OBJECT

 public:
  enum Kind { Line, Symbol, Colour };
  TPlotChooser(Kind kind, QWidget* parent = nullptr);

  int Value() const { return value_; }
  void SetValue(int value);
  int Largest() const { return kind_ == Line ? 3 : 15; }

  void Up();
  void Down();

  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

  QSize sizeHint() const override;

 Q_SIGNALS:
  void valueChanged(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
  int value_ = 0;
  QToolButton* up_;
  QToolButton* down_;
};

// The row of series choosers the plot dialogs share: line, symbol and colour
// with their labels, then Smoothing and Legend, added to a layout.
struct SeriesChoosers {
  TPlotChooser* line;
  TPlotChooser* symbol;
  TPlotChooser* colour;
  QCheckBox* smoothing;
  QCheckBox* legend;
};
SeriesChoosers AddSeriesChoosers(QWidget& parent, QBoxLayout& layout);

// The row range the plot dialogs share: "From Row" and "To Row" with their
// fields, added to a layout.
struct RowRangeFields {
  QLabel* fromLabel;
  QLineEdit* from;
  QLabel* toLabel;
  QLineEdit* to;
};
RowRangeFields AddRowRange(QWidget& parent, QBoxLayout& layout);

}  // namespace velmoran
