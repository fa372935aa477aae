#pragma once

#include <string>
#include <string_view>

namespace velmoran {

// True when the program was invoked under the form-only name: the base of the
// name is PANORA, with or without an extension, in any letter case.
bool IsFormDeckOnlyName(std::string_view invokedPath);

// The index file of a folder: the last "*.IDX" found, or "" when there is none.
std::string FindIndexFile(std::string_view folder);

// The folder part of a path without a trailing separator.
std::string FolderWithoutTrailingSeparator(std::string_view path);

}  // namespace velmoran
