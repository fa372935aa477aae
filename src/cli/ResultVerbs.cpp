// plot compare | table collect: results across the runs of a table
#include <memory>
#include <ostream>
#include <string>

#include "cli/TableCli.h"
#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/plot/PlotFile.h"
#include "core/table/RunResults.h"

namespace velmoran::cli {
namespace {

// Prints the numbers of runs that had no output on one error line, such as "runs without output: 3
// 7"; prints nothing when the list is empty.
void ListMissing(VerbContext& c, const std::vector<int>& missing) {
  if (missing.empty()) return;
  c.err << "runs without output:";
  for (int run : missing) c.err << ' ' << run;
  c.err << '\n';
}

const VerbRegistration compare{
    {"plot", "compare", "Draws one output column of every run of a table in one plot", [](CLI::App& cmd) -> VerbBody {
       struct Args {
         std::string file, column, x, runs, out;
       };
       auto a = std::make_shared<Args>();
       cmd.add_option("FILE", a->file, "table file (*.TBL)")->required();
       cmd.add_option("--column", a->column, "the output column to draw, by name")->required();
       cmd.add_option("--x", a->x, "the X column by name (default the file's first)");
       cmd.add_option("--runs", a->runs, "FIRST:LAST runs (default all; at most 50 are drawn)");
       cmd.add_option("--out", a->out, "the .VPL file to write")->required();
       return [a](VerbContext& c) {
         CompareRequest request;
         request.column = a->column;
         request.xColumn = a->x;
         if (!a->runs.empty()) {
           const std::size_t colon = a->runs.find(':');
           try {
             // A missing colon is thrown as invalid_argument so it shares the catch with std::stoi
             // failures; "2:9" gives runs 2 to 9.
             if (colon == std::string::npos) throw std::invalid_argument("runs");
             request.runs = RunSpan{std::stoi(a->runs.substr(0, colon)), std::stoi(a->runs.substr(colon + 1))};
           } catch (const std::exception&) {
             c.err << "--runs takes FIRST:LAST\n";
             return kExitUsage;
           }
         }
         // On failure this verb returns kExitError and prints nothing further itself.
         const auto table = LoadTable(c, a->file);
         if (!table) return kExitError;
         CompareResult result = CompareRuns(*table, request);
         // No plot means failure; the notice is then dereferenced, so CompareRuns must supply one
         // in that case.
         if (!result.plot) return c.Report(*result.notice);
         // Missing runs are listed but do not stop the plot from being written.
         ListMissing(c, result.missing);
         // A notice that comes with a plot is reported, its exit code is ignored, and writing goes
         // on.
         if (result.notice) c.Report(*result.notice);
         if (auto error = WritePlotFile(a->out, *result.plot)) return c.Report(*error);
         return kExitOk;
       };
     }}};

const VerbRegistration collect{
    {"table", "collect", "Gathers a statistic of output columns from every run of a table",
     [](CLI::App& cmd) -> VerbBody {
       struct Args {
         std::string file, columns, out;
       };
       auto a = std::make_shared<Args>();
       cmd.add_option("FILE", a->file, "table file (*.TBL)")->required();
       cmd.add_option("--column", a->columns, "NAME:STAT[,NAME:STAT...], STAT one of last, min, max, mean, integral")
           ->required();
       cmd.add_option("--out", a->out, "the .csv file to write")->required();
       return [a](VerbContext& c) {
         // The NAME:STAT list is checked before the table is loaded, so a malformed --column exits
         // with a usage code.
         const auto requests = ParseColumnStatistics(a->columns);
         if (!requests) {
           c.err << "--column takes NAME:STAT[,NAME:STAT...], STAT one of last, min, max, mean, integral\n";
           return kExitUsage;
         }
         const auto table = LoadTable(c, a->file);
         if (!table) return kExitError;
         const CollectResult result = CollectResults(*table, *requests);
         // As with compare, a missing result must carry a notice, since it is dereferenced.
         if (!result.results) return c.Report(*result.notice);
         ListMissing(c, result.results->missing);
         // SaveFileAtomically returns an error text rather than a Notice, so the text is wrapped
         // in an error notice.
         if (auto error = SaveFileAtomically(a->out, ResultsCsv(*result.results)))
           return c.Report(Notice{*error, kNoticeError, true});
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
