/*
 * Provides a small spinner that shows a line style, symbol or colour and steps through its values
 * with two arrow buttons. It also provides helpers that build the rows of series choosers and
 * row-range fields that the plot dialogs share. Every change of value goes through SetValue, which
 * maps the value into the drawable range, repaints and emits valueChanged. The sample in the box
 * is drawn by the same function the plot legend uses.
 */
#include "ui/plot/PlotChooser.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/plot/PlotMaking.h"
#include "ui/plot/PlotPainter.h"

namespace velmoran {

TPlotChooser::TPlotChooser(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName(QStringLiteral("Up"));
  down_->setObjectName(QStringLiteral("Down"));
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  // Each button takes half of the 26-pixel height. paintEvent places them by hand at the right
  // edge.
  up_->setFixedSize(16, 12);
  down_->setFixedSize(16, 12);
  connect(up_, &QToolButton::clicked, this, &TPlotChooser::Up);
  connect(down_, &QToolButton::clicked, this, &TPlotChooser::Down);
  setMinimumSize(sizeHint());
}

QSize TPlotChooser::sizeHint() const { return QSize(80, 26); }

void TPlotChooser::SetValue(int value) {
  // A stored value outside the range shows as the one it draws as, so that OK
  // in the modification dialog leaves the curve looking as it did.
  switch (kind_) {
    // Symbols take the value DrawnSymbol gives, which is the same mapping DrawSymbol applies
    // before drawing.
    case Symbol: value = DrawnSymbol(value); break;
    case Colour:
    // Line and colour values outside 0..Largest() become 0. A line value of 7 shows as None, and a
    // colour of -1 shows as colour 0.
    case Line: value = value >= 0 && value <= Largest() ? value : 0; break;
  }
  value_ = value;
  update();
  // valueChanged is emitted even when the value did not change.
  Q_EMIT valueChanged(value_);
}

// Example for Line, whose largest value is 3: Up from 0 gives 3 and Down from 3 gives 0.
void TPlotChooser::Up() { SetValue(value_ == 0 ? Largest() : value_ - 1); }

void TPlotChooser::Down() { SetValue(value_ == Largest() ? 0 : value_ + 1); }

void TPlotChooser::paintEvent(QPaintEvent*) {
  // The 18 pixels at the right hold the 16-pixel buttons with a 2-pixel gap from the box.
  const int buttons = 18;
  up_->move(width() - buttons, 0);
  down_->move(width() - buttons, height() - down_->height());
  QPainter p(this);
  const QRect box(0, 0, width() - buttons - 2, height() - 1);
  p.fillRect(box, Qt::white);
  p.setPen(Qt::gray);
  p.drawRect(box);
  // Value 0 means no line or no symbol, but colour 0 is a real colour and is filled like any
  // other.
  if (value_ == 0 && kind_ != Colour) {
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("None"));
    return;
  }
  if (kind_ == Colour) {
    p.fillRect(box.adjusted(4, 4, -3, -3), PlotColour(value_));
    return;
  }
  // The sample as the plot's legend draws it.
  const QPoint centre = box.center();
  // Only this chooser's own choice is set, in colour 0, so the sample shows that choice alone. The
  // half length leaves 6 pixels spare on each side of the box.
  DrawSeriesSample(p, kind_ == Line ? value_ : 0, kind_ == Symbol ? value_ : 0, 0, centre, box.width() / 2 - 6, 1.0);
}

SeriesChoosers AddSeriesChoosers(QWidget& parent, QBoxLayout& layout) {
  // Each widget is parented to the given widget, which owns it. The returned pointers stay valid
  // while that widget lives.
  SeriesChoosers c{};
  auto* row = new QHBoxLayout;
  c.line = new TPlotChooser(TPlotChooser::Line, &parent);
  c.line->setObjectName(QStringLiteral("SpinLine"));
  c.symbol = new TPlotChooser(TPlotChooser::Symbol, &parent);
  c.symbol->setObjectName(QStringLiteral("SpinSymbol"));
  c.colour = new TPlotChooser(TPlotChooser::Colour, &parent);
  c.colour->setObjectName(QStringLiteral("SpinColor"));
  c.smoothing = new QCheckBox(QStringLiteral("Smoothing"), &parent);
  c.smoothing->setObjectName(QStringLiteral("SmoothingBox"));
  c.legend = new QCheckBox(QStringLiteral("Legend"), &parent);
  c.legend->setObjectName(QStringLiteral("LegendBox"));
  row->addWidget(new QLabel(QStringLiteral("Line"), &parent));
  row->addWidget(c.line);
  row->addWidget(new QLabel(QStringLiteral("Symbol"), &parent));
  row->addWidget(c.symbol);
  row->addWidget(new QLabel(QStringLiteral("Color"), &parent));
  row->addWidget(c.colour);
  row->addWidget(c.smoothing);
  row->addWidget(c.legend);
  layout.addLayout(row);
  return c;
}

RowRangeFields AddRowRange(QWidget& parent, QBoxLayout& layout) {
  RowRangeFields r{};
  // The row's layout is owned by the layout it is added to.
  auto* row = new QHBoxLayout;
  r.fromLabel = new QLabel(QStringLiteral("From Row"), &parent);
  r.from = new QLineEdit(&parent);
  r.from->setObjectName(QStringLiteral("FromRowV"));
  r.toLabel = new QLabel(QStringLiteral("To Row"), &parent);
  r.to = new QLineEdit(&parent);
  r.to->setObjectName(QStringLiteral("ToRowV"));
  row->addWidget(r.fromLabel);
  row->addWidget(r.from);
  row->addWidget(r.toLabel);
  row->addWidget(r.to);
  layout.addLayout(row);
  return r;
}

}  // namespace velmoran
