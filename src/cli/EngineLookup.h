#pragma once

#include <optional>
#include <string>

#include "cli/Verbs.h"

namespace velmoran::cli {

// The folder of the companion's program file (the program folder).
std::string ProgramFolder();

// The engine a run uses: the option's file, else SOLVIK.exe in the
// settings' engine folder, else in the program's folder. Reports why there
// is none.
std::optional<std::string> FindEngine(VerbContext& c, const std::string& option);

}  // namespace velmoran::cli
