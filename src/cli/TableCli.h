#pragma once

#include <optional>
#include <string>

#include "cli/Verbs.h"
#include "core/table/TableModel.h"

namespace velmoran::cli {

// Reads a table and settles its deck as opening it in the program does;
// notices go to the verb's error stream.
std::optional<ParamTable> LoadTable(VerbContext& c, const std::string& file);

}  // namespace velmoran::cli
