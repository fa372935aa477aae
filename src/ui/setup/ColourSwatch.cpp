/*
 * A small framed box filled with a colour, which emits Pressed on a left click so its owner can
 * offer a colour choice.
 */
#include "ui/setup/ColourSwatch.h"

#include <QMouseEvent>

namespace velmoran {

TColourSwatch::TColourSwatch(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::Box);
  // With autofill on, the palette's Window colour set in SetColour paints the box.
  setAutoFillBackground(true);
  setFixedSize(40, 18);
  setCursor(Qt::PointingHandCursor);
}

void TColourSwatch::SetColour(const QColor& colour) {
  colour_ = colour;
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
}

void TColourSwatch::mousePressEvent(QMouseEvent* event) {
  // Only the left button emits Pressed; the base class still receives every press.
  if (event->button() == Qt::LeftButton) Q_EMIT Pressed();
  QFrame::mousePressEvent(event);
}

}  // namespace velmoran
