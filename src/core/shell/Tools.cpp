/*
 * Maps each external tool to its executable, display name and folder setting, and builds the
 * command lines for tools and the engine.
 */
#include "core/shell/Tools.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

ToolInfo ToolInfoFor(Tool tool, bool frontEndChoice) {
  switch (tool) {
    // The front-end choice swaps the executable and the name for the Kaprin tool only.
    case Tool::Kaprin: return frontEndChoice ? ToolInfo{"OMWELAT.exe", "OMWELAT"} : ToolInfo{"KAPRIN40.exe", "KAPRIN"};
    case Tool::Lombex: return {"LOMBEX.exe", "LOMBEX"};
    case Tool::Varnoste: return {"VARNOSTE.exe", "VARNOSTE"};
    case Tool::Quil: return {"QUIL.exe", "QUIL"};
    case Tool::Tablon: return {"Tablon.exe", "SLVTABLON"};
  }
  return {};
}

// Returns a reference so the caller can edit the folder inside the settings; Tablon and any other
// value use TablonDir.
std::string& ToolFolder(PathSettings& paths, Tool tool) {
  switch (tool) {
    case Tool::Kaprin: return paths.KaprinDir;
    case Tool::Lombex: return paths.LombexDir;
    case Tool::Varnoste: return paths.VarnosteDir;
    case Tool::Quil: return paths.QuilDir;
    case Tool::Tablon: break;
  }
  return paths.TablonDir;
}

std::string ToolCommand(std::string_view folder, std::string_view executable) {
  std::string command(folder);
  // A '/' is added only when the folder is not empty and lacks a separator; an empty folder gives
  // the bare executable name.
  if (!command.empty() && !IsSeparator(command.back())) command += '/';
  command += executable;
  return command;
}

std::optional<std::string> FindProgramFile(std::string_view folder, std::string_view executable) {
  if (auto found = FindFileAnyCase(folder, executable)) return found;
  const std::string name(executable);
  // Falls back to the name without ".EXE" in any case, so "QUIL.exe" also finds a file named
  // "QUIL".
  if (name.size() > 4 && UpperText(name.substr(name.size() - 4)) == ".EXE")
    return FindFileAnyCase(folder, name.substr(0, name.size() - 4));
  return std::nullopt;
}

std::string EngineCommand(std::string_view executable, std::string_view deck, bool formDeckOnly) {
  // The deck path is quoted so that spaces in it survive; the executable is not quoted.
  std::string command = std::string(executable) + " \"" + std::string(deck) + "\"";
  if (formDeckOnly) command += " /ZTX";
  return command;
}

}  // namespace velmoran
