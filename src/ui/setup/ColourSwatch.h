#pragma once

#include <QColor>
#include <QFrame>

namespace velmoran {

// A colour swatch that reports a mouse press.
class TColourSwatch : public QFrame {
  Q_OBJECT

 public:
  explicit TColourSwatch(QWidget* parent = nullptr);
  void SetColour(const QColor& colour);
  QColor Colour() const { return colour_; }

 Q_SIGNALS:
  void Pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QColor colour_;
};

}  // namespace velmoran
