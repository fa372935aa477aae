// settings show | write-default
#include <memory>
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran::cli {
namespace {

// Reads the defaults file and prints each setting as NAME=VALUE, the names settings set accepts,
// then numbered entries for each list.
int Show(const std::string& file, VerbContext& c) {
  const DefaultsRead read = ReadDefaultsFrom(file);
  // No settings means failure; the notice is then dereferenced, so ReadDefaultsFrom must supply
  // one in that case.
  if (!read.settings) return c.Report(*read.notice);
  const Settings& s = *read.settings;
  std::ostream& o = c.out;
  o << "Units=" << s.General.Units << '\n'
    << "IncludeHeader=" << s.General.IncludeHeader << '\n'
    << "IncludeSimulationCard=" << s.General.IncludeSimulationCard << '\n'
    << "FontSize=" << s.General.FontSize << '\n'
    << "FontIndex=" << s.General.FontIndex << '\n'
    << "Compile=" << s.Commands.Compile << '\n'
    << "Rebuild=" << s.Commands.Rebuild << '\n'
    << "UserCommand=" << s.Commands.UserCommand << '\n'
    << "EngineDir=" << s.Paths.EngineDir << '\n'
    << "KaprinDir=" << s.Paths.KaprinDir << '\n'
    << "LombexDir=" << s.Paths.LombexDir << '\n'
    << "VarnosteDir=" << s.Paths.VarnosteDir << '\n'
    << "QuilDir=" << s.Paths.QuilDir << '\n'
    << "TablonDir=" << s.Paths.TablonDir << '\n'
    << "ButtonCount=" << s.Paths.ButtonCount << '\n';
  // List entries are numbered from 1, as in ButtonEntry1; ButtonCount is printed as stored and
  // does not bound this loop.
  for (std::size_t i = 0; i < s.Paths.ButtonEntries.size(); ++i)
    o << "ButtonEntry" << i + 1 << '=' << s.Paths.ButtonEntries[i] << '\n';
  for (std::size_t i = 0; i < s.ButtonGlyphFiles.size(); ++i)
    o << "ButtonGlyph" << i + 1 << '=' << s.ButtonGlyphFiles[i] << '\n';
  for (std::size_t i = 0; i < s.Paths.EditorColours.size(); ++i)
    o << "EditorColour" << i + 1 << '=' << s.Paths.EditorColours[i] << '\n';
  for (std::size_t i = 0; i < s.Paths.EditorStyles.size(); ++i)
    o << "EditorStyle" << i + 1 << '=' << s.Paths.EditorStyles[i] << '\n';
  return kExitOk;
}

// The engine folder stays empty: the program then uses its own folder, so a
// copied program folder runs its own engine.
int WriteDefault(const std::string& folder, VerbContext& c) {
  // The folder is made absolute first, so both the notice and the written path name it in full.
  const std::string dir = AbsolutePath(folder);
  // A missing folder is refused, not created.
  if (!FolderExists(dir)) return c.Report(Notice{"The folder " + dir + " does not exist.", kNoticeError, true});
  // The file goes into the folder under kDefaultsFileName; passing an empty string to
  // DefaultSettings is what leaves the engine folder empty.
  if (auto error = WriteDefaultsFile(JoinPath(dir, kDefaultsFileName), DefaultSettings(""))) return c.Report(*error);
  return kExitOk;
}

// Both verbs only take their one argument and hand it to Show or WriteDefault.
const VerbRegistration show{
    {"settings", "show", "Lists the settings of a defaults file", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "the defaults file")->required();
       return [file](VerbContext& c) { return Show(*file, c); };
     }}};
const VerbRegistration writeDefault{{"settings", "write-default",
                                     "Writes the default " + std::string(kDefaultsFileName) + " into a folder",
                                     [](CLI::App& cmd) -> VerbBody {
                                       auto folder = std::make_shared<std::string>();
                                       cmd.add_option("DIR", *folder, "the program folder")->required();
                                       return [folder](VerbContext& c) { return WriteDefault(*folder, c); };
                                     }}};

}  // namespace
}  // namespace velmoran::cli
