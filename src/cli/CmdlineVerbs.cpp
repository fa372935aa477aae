// cmdline split
#include <memory>
#include <ostream>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/shell/CommandLine.h"

namespace velmoran::cli {
namespace {

// The program and each argument on a line of its own; an empty argument is
// an empty line.
const VerbRegistration split{
    {"cmdline", "split", "Splits a command line as the program does before starting it", [](CLI::App& cmd) -> VerbBody {
       auto line = std::make_shared<std::string>();
       cmd.add_option("LINE", *line, "the command line, quoted as one argument")->required();
       return [line](VerbContext& c) {
         const SplitCommand parts = SplitCommandLine(*line, [](std::string_view path) { return FileFound(path); });
         c.out << parts.program << '\n';
         for (const std::string& argument : parts.arguments) c.out << argument << '\n';
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
