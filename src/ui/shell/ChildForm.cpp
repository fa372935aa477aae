#include "ui/shell/ChildForm.h"

#include "ui/shell/VelmoranForm.h"

namespace velmoran {

TChildForm::TChildForm(TVELMORANFORM& main, int kind) : QMdiSubWindow(nullptr), main_(main), tag_(kind) {
  setAttribute(Qt::WA_DeleteOnClose);
}

}  // namespace velmoran
