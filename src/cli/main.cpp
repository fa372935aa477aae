// velmoran-cli AREA VERB [ARGS]: the headless companion of the program.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Verbs.h"

namespace velmoran::cli {

std::vector<Verb>& AllVerbs() {
  static std::vector<Verb> verbs;
  return verbs;
}

int VerbContext::Report(const Notice& notice) const {
  err << notice.kind << ": " << notice.text << '\n';
  return IsErrorKind(notice.kind) ? kExitError : kExitOk;
}

namespace {

void PrintHelp(std::ostream& out) {
  out << "usage: velmoran-cli AREA VERB [ARGS]\n\n";
  std::vector<const Verb*> sorted;
  for (const Verb& verb : AllVerbs()) sorted.push_back(&verb);
  std::sort(sorted.begin(), sorted.end(),
            [](const Verb* a, const Verb* b) { return a->area != b->area ? a->area < b->area : a->name < b->name; });
  for (const Verb* verb : sorted) out << "  " << verb->area << ' ' << verb->name << ' ' << verb->usage << '\n';
}

}  // namespace
}  // namespace velmoran::cli

int main(int argc, char* argv[]) {
  using namespace velmoran::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    PrintHelp(args.empty() ? std::cerr : std::cout);
    return args.empty() ? kExitUsage : kExitOk;
  }
  if (args.size() < 2) {
    PrintHelp(std::cerr);
    return kExitUsage;
  }
  for (const Verb& verb : AllVerbs()) {
    if (verb.area != args[0] || verb.name != args[1]) continue;
    VerbContext context{std::vector<std::string>(args.begin() + 2, args.end()), std::cout, std::cerr};
    const int count = static_cast<int>(context.args.size());
    if (count < verb.minArgs || (verb.maxArgs >= 0 && count > verb.maxArgs)) {
      std::cerr << "usage: velmoran-cli " << verb.area << ' ' << verb.name << ' ' << verb.usage << '\n';
      return kExitUsage;
    }
    return verb.run(context);
  }
  std::cerr << "unknown command: " << args[0] << ' ' << args[1] << "\n\n";
  PrintHelp(std::cerr);
  return kExitUsage;
}
