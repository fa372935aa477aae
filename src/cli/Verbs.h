#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/shell/Notice.h"

namespace velmoran::cli {

// Exit codes of the companion.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitUsage = 2;

// What a verb gets: its arguments and where to write.
struct VerbContext {
  std::vector<std::string> args;
  std::ostream& out;
  std::ostream& err;

  // Prints a notice as "KIND: TEXT"; returns the exit code it stands for.
  int Report(const Notice& notice) const;
};

struct Verb {
  std::string area;
  std::string name;
  std::string usage;  // the arguments, for --help
  int minArgs = 0;
  int maxArgs = 0;  // -1: no upper limit
  std::function<int(VerbContext&)> run;
};

// Every verb registers itself once at start-up through a static Registration.
std::vector<Verb>& AllVerbs();

struct Registration {
  explicit Registration(Verb verb) { AllVerbs().push_back(std::move(verb)); }
};

}  // namespace velmoran::cli
