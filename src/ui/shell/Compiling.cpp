/*
 * Shows a small frameless tool window with a caption and a count during long operations; callers
 * call ShowInFront, then Update as the count grows. Updates pass through a throttle fed with the
 * time elapsed since construction, and the window swallows input and hides itself once it loses
 * activation.
 */
#include "ui/shell/Compiling.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include "platform/QtText.h"

namespace velmoran {

TCompiling::TCompiling(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Compiling"));
  Label1 = new QLabel(QStringLiteral("Reading line "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Number = new QLabel(QStringLiteral("0"), this);
  Number->setObjectName(QStringLiteral("Number"));
  // Reserves room for seven digits so the label does not resize as the count grows.
  Number->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Label1, 1);
  layout->addWidget(Number);
  resize(240, 48);
  clock_.start();
}

void TCompiling::ShowInFront() {
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Centres on the primary screen's available area; without a primary screen the window keeps
    // its position.
    move(area.center() - rect().center());
  }
  throttle_.Reset();
  show();
  raise();
}

void TCompiling::Update(long count) {
  if (!throttle_.Accept(clock_.elapsed())) return;
  Label1->setText(ToQ(ProgressCaption(count)));
  Number->setText(ToQ(ProgressNumber(count)));
  // repaint paints synchronously rather than queueing, so the new count shows even while the
  // caller keeps the event loop busy.
  repaint();
}

bool TCompiling::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // Returning true marks the event handled, so keys, clicks and wheel turns never reach the
    // labels or the base class.
    case QEvent::Wheel: return true;  // discarded
    default: return QWidget::event(event);
  }
}

void TCompiling::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      throttle_.Reset();
    } else {
      // Losing activation hides the window; regaining it resets the throttle instead.
      hide();
    }
  }
  QWidget::changeEvent(event);
}

}  // namespace velmoran
