#include "ui/shell/ChildForm.h"

#include <QCloseEvent>

#include "ui/shell/VelmoranForm.h"

namespace velmoran {

TChildForm::TChildForm(TVELMORANFORM& main, int kind) : QMdiSubWindow(nullptr), main_(main), tag_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void TChildForm::Dispose() {
  disposing_ = true;
  close();
}

QString TChildForm::Caption() const {
  QString caption = windowTitle();
  caption.remove(QStringLiteral("[*]"));
  return caption;
}

void TChildForm::closeEvent(QCloseEvent* event) {
  if (!disposing_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  closing_ = true;
  QMdiSubWindow::closeEvent(event);
  // The main window forgets a closed window at once, not when it is deleted.
  if (event->isAccepted()) Main().ChildClosed(this);
}

}  // namespace velmoran
