// cmdline split
#include <ostream>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/shell/CommandLine.h"

namespace velmoran::cli {
namespace {

int Split(VerbContext& c) {
  const SplitCommand split = SplitCommandLine(c.args[0], [](std::string_view path) { return FileFound(path); });
  c.out << split.program << '\n';
  for (const std::string& argument : split.arguments) c.out << argument << '\n';
  return kExitOk;
}

const Registration split{{"cmdline", "split", "\"LINE\"", 1, 1, Split}};

}  // namespace
}  // namespace velmoran::cli
