// The file commands of the main window.
#include "platform/QtText.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

void TVELMORANFORM::ReadaFile(const QString& fileName, bool sourceMode) {
  (void)sourceMode;
  state_.recentFiles.Add(FromQ(fileName));
  FixFileNameList();
}

void TVELMORANFORM::Open1Click() {}

}  // namespace velmoran
