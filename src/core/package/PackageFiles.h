#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// Copies a file, replacing the target through a temporary file and giving it
// the source's permissions (a program keeps its run bit). The target's folder
// is made when missing. Copying a file onto itself changes nothing.
std::optional<Notice> CopyPackageFile(std::string_view from, std::string_view to);

// Makes a folder with the folders above it; false when it cannot be made.
bool MakeFolder(std::string_view folder);

// The question before a missing target folder is made, and the error when it
// cannot be.
Notice CreateFolderQuestion(std::string_view folder);
Notice CannotCreateFolderNotice(std::string_view folder);

// True when two paths name the same existing file.
bool SameFile(std::string_view a, std::string_view b);

}  // namespace velmoran
