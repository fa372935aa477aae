#pragma once

#include <CLI/CLI.hpp>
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

// Where a verb writes. `args` holds the words after AREA VERB for verbs that
// still take them unparsed.
struct VerbContext {
  std::vector<std::string> args;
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
// A definition with an empty name is a command of its own, called by its
// area alone: velmoran-cli AREA ARGS.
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

// A verb that reads its words itself: they arrive unparsed in `args`.
struct Verb {
  std::string area;
  std::string name;
  std::string usage;  // the arguments, for --help
  int minArgs = 0;
  int maxArgs = 0;  // -1: no upper limit
  std::function<int(VerbContext&)> run;
};

std::vector<Verb>& AllVerbs();

struct Registration {
  explicit Registration(Verb verb) { AllVerbs().push_back(std::move(verb)); }
};

}  // namespace velmoran::cli
