/*
 * Builds the message for a named file that has gone, such as "A.DCK no longer exists".
 */
#include "core/shell/ShellMessages.h"

namespace velmoran {

std::string NoLongerExistsText(std::string_view name) { return std::string(name) + " no longer exists"; }

}  // namespace velmoran
