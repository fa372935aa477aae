#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "core/common/Progress.h"

class QLabel;

namespace velmoran {

// The small borderless progress window of long operations. Updates come at
// most about ten times a second; typing and clicking on it are discarded.
class TCompiling : public QWidget {
  Q_OBJECT

 public:
  explicit TCompiling(QWidget* parent);

  // Shows a count: "Reading line " n, or "SOLVIK Run " for n below 1.
  void Update(long count);
  // Shows the window in front, centred on the screen.
  void ShowInFront();

  QLabel* Label1;
  QLabel* Number;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  ProgressThrottle throttle_;
  QElapsedTimer clock_;
};

}  // namespace velmoran
