#pragma once

#include <QString>

namespace velmoran {

class UiServices;

// Hands a help file to the desktop's handler; an error notice names the file
// when nothing could open it.
bool OpenHelpDocument(UiServices& services, const QString& path);

}  // namespace velmoran
