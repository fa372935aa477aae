#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/shell/DefaultsFile.h"

namespace velmoran {

// The companion tools of the Utilities menu.
enum class Tool { Kaprin, Lombex, Varnoste, Quil, Tablon };

struct ToolInfo {
  std::string executable;  // "KAPRIN40.exe", ...
  std::string name;        // the name in error messages
};

ToolInfo ToolInfoFor(Tool tool, bool frontEndChoice);

// The settings field that holds a tool's folder.
std::string& ToolFolder(PathSettings& paths, Tool tool);

// The tool's command line: the folder, a separator unless the folder is empty
// or already ends in one, and the executable.
std::string ToolCommand(std::string_view folder, std::string_view executable);

// The engine's executable name.
inline constexpr const char* kEngineExecutable = "SOLVIK.exe";

// The name of a program file in a folder: the exact name, then any letter
// case, then (where programs carry no ".exe") the name without it. Nothing
// when there is none.
std::optional<std::string> FindProgramFile(std::string_view folder, std::string_view executable);

// The engine command line for Calculate: the executable, a blank and the deck
// in double quotes; " /ZTX" in the form-only face.
std::string EngineCommand(std::string_view executable, std::string_view deck, bool formDeckOnly);

}  // namespace velmoran
