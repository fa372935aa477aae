#include "core/common/Messages.h"

namespace velmoran {

Notice CannotOpenFileNotice(std::string_view name) {
  return Notice{"Cannot open file " + std::string(name) + ".", kNoticeError, true};
}

std::string SaveChangesQuestion(std::string_view name) { return std::string(name) + " has been changed.  Save it?"; }

}  // namespace velmoran
