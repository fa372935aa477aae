#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran::cli {

// Exit codes of the companion.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitUsage = 2;

// Where a verb writes.
struct VerbContext {
  std::ostream& out;
  std::ostream& err;

  // Prints a notice as "KIND: TEXT"; returns the exit code it stands for.
  int Report(const Notice& notice) const;
};

using VerbBody = std::function<int(VerbContext&)>;

// A verb declares its arguments and options on its own subcommand and returns
// what runs it once the command line has been parsed into them:
//
//   const VerbRegistration read{{"plot", "read", "Lists the columns of a plot file",
//     [](CLI::App& cmd) -> VerbBody {
//       auto file = std::make_shared<std::string>();
//       cmd.add_option("FILE", *file, "plot data file")->required();
//       return [file](VerbContext& c) { ...; return kExitOk; };
//     }}};
//
// Every verb has long options only: a word such as "-INF" after the verb is
// taken as a value. A definition with an empty name is a command of its own,
// called by its area alone: velmoran-cli AREA ARGS.
struct VerbDefinition {
  std::string area;
  std::string name;
  std::string description;
  std::function<VerbBody(CLI::App&)> define;
};

std::vector<VerbDefinition>& AllVerbDefinitions();

struct VerbRegistration {
  explicit VerbRegistration(VerbDefinition verb) { AllVerbDefinitions().push_back(std::move(verb)); }
};

// A usage fault with a text of its own: the text alone goes to standard
// error and the companion exits with kExitUsage. Checks throw it.
class UsageFault : public CLI::ParseError {
 public:
  explicit UsageFault(const std::string& text) : CLI::ParseError("UsageFault", text, kExitUsage) {}
};

// A check that lets through a number ReadNumber reads and gives it on to the
// option in a form the parser converts exactly; anything else is a usage
// fault "not a number: TEXT".
CLI::Validator NumberText();

// "--key N": the key number of encoded form decks, kept in key.
void AddKeyOption(CLI::App& cmd, std::int32_t& key);

}  // namespace velmoran::cli
