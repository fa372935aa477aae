/*
 * Finds the program folder through an application object made once, and chooses the engine a run
 * uses. That is the explicit option, else the engine program in the settings' engine folder, else
 * in the program folder. Each failure is reported through the verb context before nullopt is
 * returned.
 */
#include "cli/EngineLookup.h"

#include <QCoreApplication>

#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/Tools.h"
#include "platform/QtText.h"

namespace velmoran::cli {

std::string ProgramFolder() {
  // Qt needs an application object for the program's folder.
  static int argc = 1;
  static char name[] = "velmoran-cli";
  static char* argv[] = {name, nullptr};
  // Made only when no application object exists, and kept static so it and its argc and argv
  // outlive every call.
  static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
  (void)app;
  return FromQ(QCoreApplication::applicationDirPath());
}

std::optional<std::string> FindEngine(VerbContext& c, const std::string& option) {
  if (!option.empty()) {
    if (FileFound(option)) return AbsolutePath(option);
    c.Report(Notice{"File " + option + " was not found.", kNoticeError, true});
    return std::nullopt;
  }
  const std::string programDir = ProgramFolder();
  std::string folder = programDir;
  const DefaultsRead defaults = ReadDefaultsFile(programDir);
  if (defaults.settings && FolderExists(defaults.settings->Paths.EngineDir))
    folder = defaults.settings->Paths.EngineDir;
  if (auto engine = FindProgramFile(folder, kEngineExecutable)) return engine;
  c.Report(Notice{"File " + JoinPath(folder, kEngineExecutable) + " was not found.", kNoticeError, true});
  return std::nullopt;
}

}  // namespace velmoran::cli
