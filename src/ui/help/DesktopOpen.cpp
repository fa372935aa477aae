/*
 * Opens a help file with the desktop's handler, showing an error notice that names the file when
 * nothing opens it.
 */
#include "ui/help/DesktopOpen.h"

#include "platform/QtText.h"
#include "ui/shell/Services.h"

namespace velmoran {

bool OpenHelpDocument(UiServices& services, const QString& path) {
  if (services.OpenDocument(path)) return true;
  ShowNotice(services, "No program could open the file " + FromQ(path) + ".", kNoticeError, true);
  return false;
}

}  // namespace velmoran
