#include "ui/shell/ChildForm.h"

#include <QCloseEvent>

namespace velmoran {

TChildForm::TChildForm(WindowKind kind) : QMdiSubWindow(nullptr), tag_(kind) { setAttribute(Qt::WA_DeleteOnClose); }

void TChildForm::SetTag(WindowKind kind) {
  if (tag_ == kind) return;
  tag_ = kind;
  Q_EMIT CommandsChanged();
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
  // The registry forgets a closed window at once, not when it is deleted.
  if (event->isAccepted()) Q_EMIT Closed();
}

}  // namespace velmoran
