// settings set | options
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/Messages.h"
#include "core/setup/EngineOptions.h"
#include "core/setup/SettingsFields.h"
#include "core/setup/SetupValues.h"
#include "core/shell/DefaultsFile.h"

namespace velmoran::cli {
namespace {

Notice Refused(const std::string& text) { return Notice{text, kNoticeError, true}; }

// Reads the bytes, decodes them, applies the assignments to a copy and stores it; any failure
// returns before the store, so a refused assignment leaves the file as it was.
const VerbRegistration setVerb{{"settings", "set",
                                "Changes settings of a VELMORAN.DFT by the names settings show prints",
                                [](CLI::App& cmd) -> VerbBody {
                                  auto file = std::make_shared<std::string>();
                                  auto assignments = std::make_shared<std::vector<std::string>>();
                                  cmd.add_option("FILE", *file, "the defaults file")->required();
                                  cmd.add_option("NAME=VALUE", *assignments, "settings to change")->required();
                                  return [file, assignments](VerbContext& c) {
                                    // The bytes are read here first, so a file that cannot be read
                                    // gets the plain cannot-open notice.
                                    const auto bytes = ReadFileBytes(*file);
                                    if (!bytes) return c.Report(CannotOpenFileNotice(*file));
                                    DefaultsRead read = DecodeDefaults(*bytes, *file);
                                    if (!read.settings) return c.Report(*read.notice);
                                    Settings settings = *read.settings;
                                    // SetSettingsFields returns a notice when it refuses an
                                    // assignment; the changed copy is then dropped without being
                                    // stored.
                                    if (auto notice = SetSettingsFields(settings, *assignments))
                                      return c.Report(*notice);
                                    if (auto notice = StoreDefaultsFile(*file, settings)) return c.Report(*notice);
                                    return kExitOk;
                                  };
                                }}};

// "N=on" or "N=off" with N the line number of an option, 2 to 8.
bool ParseOptionAssignment(const std::string& text, std::size_t& index, bool& on) {
  // Needs exactly one character before '=', a digit 2 to 8, and a value of on or off: "5=on" gives
  // index 3 and on, while "10=on" fails because '=' sits at position 2.
  const std::size_t eq = text.find('=');
  if (eq != 1 || text[0] < '2' || text[0] > '8') return false;
  const std::string value = text.substr(eq + 1);
  if (value != "on" && value != "off") return false;
  index = static_cast<std::size_t>(text[0] - '2');
  on = value == "on";
  return true;
}

const VerbRegistration optionsVerb{
    {"settings", "options", "Prints the engine options of a CNFGSV.SLV as N=on|off, or changes them",
     [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto changes = std::make_shared<std::vector<std::string>>();
       cmd.add_option("FILE", *file, "the engine options file")->required();
       cmd.add_option("--set", *changes, "N=on|off, N the line of the option (2 to 8)");
       return [file, changes](VerbContext& c) {
         // Checked first so a missing file gets the cannot-open notice.
         if (!FileFound(*file)) return c.Report(CannotOpenFileNotice(*file));
         const EngineOptionsRead read = ReadEngineOptionsFile(*file);
         if (!read.options) return c.Report(*read.notice);
         EngineOptions options = *read.options;
         // Every change is parsed before anything is written, and the first bad one stops the verb
         // with the file untouched; a later change to the same line overrides an earlier one.
         for (const std::string& change : *changes) {
           std::size_t index = 0;
           bool on = false;
           if (!ParseOptionAssignment(change, index, on))
             return c.Report(Refused("Expected N=on or N=off with N from 2 to 8, not " + change + "."));
           options[index] = on;
         }
         // The file is written and read back only when something changed; otherwise the options as
         // read are printed.
         if (!changes->empty()) {
           if (auto notice = WriteEngineOptionsFile(*file, options)) return c.Report(*notice);
           // What the file now says: an empty option line stays empty, so off.
           const EngineOptionsRead written = ReadEngineOptionsFile(*file);
           if (!written.options) return c.Report(*written.notice);
           options = *written.options;
         }
         for (std::size_t i = 0; i < options.size(); ++i) c.out << i + 2 << '=' << (options[i] ? "on" : "off") << '\n';
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
