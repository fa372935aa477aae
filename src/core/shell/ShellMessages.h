#pragma once

#include <string>
#include <string_view>

namespace velmoran {

// "NAME no longer exists": a recent file or an output file that has gone.
std::string NoLongerExistsText(std::string_view name);

}  // namespace velmoran
