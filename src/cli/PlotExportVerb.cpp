// plot export: the curves of a plot-settings file as CSV
#include <memory>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/plot/PlotFile.h"
#include "core/plot/PlotModify.h"

namespace velmoran::cli {
namespace {

// Accepts the name only when ExtensionOf gives exactly ".CSV".
bool IsCsvName(const std::string& path) { return ExtensionOf(path) == ".CSV"; }

const VerbRegistration exportCsv{
    {"plot", "export",
     "Writes the curves of a plot-settings file as CSV: one X and one Y column per curve, names and units as the "
     "header",
     [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto out = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "plot-settings file (.VPL)")->required();
       cmd.add_option("--out", *out, "the .csv file to write")->required();
       return [file, out](VerbContext& c) {
         // The output name is checked before the plot file is read, so a wrong extension ends with
         // a usage exit and nothing is read or written.
         if (!IsCsvName(*out)) {
           c.err << "--out names a .csv file (pictures come from plot render)\n";
           return kExitUsage;
         }
         PlotFileRead read = ReadPlotFile(*file);
         // A notice from reading ends the verb, with the exit code that Report chooses for it.
         if (read.notice) return c.Report(*read.notice);
         // An empty optional from WritePlotCsv means the file was written.
         if (auto notice = WritePlotCsv(*out, *read.plot)) return c.Report(*notice);
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
