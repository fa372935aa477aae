// settings show | write-default
#include <ostream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran::cli {
namespace {

int Show(VerbContext& c) {
  const std::string& file = c.args[0];
  const auto bytes = ReadFileBytes(file);
  if (!bytes) return c.Report(Notice{"Cannot open file " + file + ".", kNoticeError, true});
  const DefaultsRead read = DecodeDefaults(*bytes, file);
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

int WriteDefault(VerbContext& c) {
  const std::string dir = AbsolutePath(c.args[0]);
  if (!FolderExists(dir)) return c.Report(Notice{"The folder " + dir + " does not exist.", kNoticeError, true});
  if (auto error = WriteDefaultsFile(JoinPath(dir, kDefaultsFileName), DefaultSettings(dir))) return c.Report(*error);
  return kExitOk;
}

const Registration show{{"settings", "show", "FILE", 1, 1, Show}};
const Registration writeDefault{{"settings", "write-default", "DIR", 1, 1, WriteDefault}};

}  // namespace
}  // namespace velmoran::cli
