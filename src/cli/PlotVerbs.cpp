// plot read | propose | ticks | make | show | render
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/plot/ColumnTable.h"
#include "core/plot/PlotAxis.h"
#include "core/plot/PlotFile.h"
#include "core/plot/PlotMaking.h"
#include "ui/plot/PlotPainter.h"
#include "ui/plot/PlotRender.h"

namespace velmoran::cli {
namespace {

// An error notice naming the file, used when it is absent or is a folder.
Notice NotFound(const std::string& file) { return Notice{"File " + file + " was not found.", kNoticeError, true}; }

// Reads an engine output file into a table or reports why not: on failure it stores Report's exit
// code in exit and returns nullopt, so callers return exit unchanged.
std::optional<ColumnTable> ReadTable(VerbContext& c, const std::string& file, int& exit) {
  // A folder is refused with the same not-found notice as a missing file, before ReadPlt ever sees
  // it.
  if (!FileFound(file) || FolderExists(file)) {
    exit = c.Report(NotFound(file));
    return std::nullopt;
  }
  ColumnTable table = ReadPlt(file);
  // A table carrying a notice counts as unreadable: the notice is reported and no table is
  // returned.
  if (table.notice) {
    exit = c.Report(*table.notice);
    return std::nullopt;
  }
  return table;
}

std::optional<Plot> ReadPlot(VerbContext& c, const std::string& file, int& exit) {
  PlotFileRead read = ReadPlotFile(file);
  if (read.notice) {
    exit = c.Report(*read.notice);
    return std::nullopt;
  }
  return std::move(read.plot);
}

const VerbRegistration read{{"plot", "read", "Lists the columns of a plot data file", [](CLI::App& cmd) -> VerbBody {
                               auto file = std::make_shared<std::string>();
                               cmd.add_option("FILE", *file, "engine output file (.PLT, .O*)")->required();
                               return [file](VerbContext& c) {
                                 int exit = kExitOk;
                                 const auto table = ReadTable(c, *file, exit);
                                 if (!table) return exit;
                                 // Prints the counts, then one tab-separated line per column:
                                 // name, units, smallest and largest value.
                                 c.out << "columns=" << table->columnCount << " rows=" << table->rowCount << '\n';
                                 // The loop runs over values.size(), so names, units, minimum and
                                 // maximum must have at least as many entries.
                                 for (std::size_t k = 0; k < table->values.size(); ++k) {
                                   c.out << table->names[k] << '\t' << table->units[k] << '\t'
                                         << ShortestNumberText(table->minimum[k]) << '\t'
                                         << ShortestNumberText(table->maximum[k]) << '\n';
                                 }
                                 return kExitOk;
                               };
                             }}};

const VerbRegistration propose{
    {"plot", "propose", "Prints the axis proposal for data from MIN to MAX", [](CLI::App& cmd) -> VerbBody {
       auto min = std::make_shared<double>(), max = std::make_shared<double>();
       cmd.add_option("MIN", *min, "smallest data value")->required();
       cmd.add_option("MAX", *max, "largest data value")->required();
       return [min, max](VerbContext& c) {
         // The proposal prints on one line as min, max, interval count and decimals.
         const AxisProposal p = ProposeAxis(*min, *max);
         c.out << ShortestNumberText(p.min) << ' ' << ShortestNumberText(p.max) << ' ' << p.count << ' ' << p.decimals
               << '\n';
         return kExitOk;
       };
     }}};

const VerbRegistration ticks{
    {"plot", "ticks", "Prints the ticks of an axis; \" *\" marks the labelled ones", [](CLI::App& cmd) -> VerbBody {
       auto min = std::make_shared<double>(), max = std::make_shared<double>();
       auto count = std::make_shared<int>(5);
       auto log = std::make_shared<bool>(false);
       cmd.add_option("MIN", *min, "axis minimum")->required();
       cmd.add_option("MAX", *max, "axis maximum")->required();
       // CLI11 rejects a COUNT outside 1 to 100 before the body runs.
       cmd.add_option("COUNT", *count, "tick intervals of a linear axis")->required()->check(CLI::Range(1, 100));
       cmd.add_flag("--log", *log, "logarithmic axis");
       return [min, max, count, log](VerbContext& c) {
         // Written as !(min > 0) so a NaN minimum is refused as well as zero and negatives; for
         // example --log with a minimum of 0 exits with a usage code.
         if (*log && !(*min > 0)) {
           c.err << "a logarithmic axis needs a positive minimum\n";
           return kExitUsage;
         }
         for (const AxisTick& t : AxisTicks(*min, *max, *count, *log)) {
           c.out << ShortestNumberText(t.value) << (t.labelled ? " *" : "") << '\n';
         }
         return kExitOk;
       };
     }}};

// "3" or "2,5,7": 1-based column numbers.
bool ParseColumns(const std::string& text, std::vector<int>& out) {
  // Splits on commas and needs each piece to be a whole int with nothing after it: "2,5,7" gives
  // 2, 5 and 7, while "2, 5" or "2,,5" fails on the space or the empty piece.
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (ec != std::errc() || end != item.data() + item.size()) return false;
    out.push_back(value);
  }
  // Empty text yields no pieces and so fails here; whether each number names a real column is
  // checked later against the table.
  return !out.empty();
}

const VerbRegistration make{
    {"plot", "make", "Writes the plot-settings file that Plot Setup would make from FILE",
     [](CLI::App& cmd) -> VerbBody {
       // One shared struct holds every option so the body can capture them all at once.
       struct Args {
         std::string file, ys, rows, out;
         int x = 1;
         bool legend = false;
       };
       auto a = std::make_shared<Args>();
       cmd.add_option("FILE", a->file, "engine output file")->required();
       cmd.add_option("--x", a->x, "X column, from 1")->required();
       cmd.add_option("--y", a->ys, "Y columns, from 1, separated by commas")->required();
       cmd.add_option("--rows", a->rows, "FIRST:LAST rows (default all)");
       cmd.add_flag("--legend", a->legend, "show the legend");
       cmd.add_option("--out", a->out, "the .VPL file to write")->required();
       return [a](VerbContext& c) {
         NewPlotRequest request;
         std::vector<int> ys;
         // The column list is checked before the file is opened, so a malformed --y exits with a
         // usage code without reading anything.
         if (!ParseColumns(a->ys, ys)) {
           c.err << "--y takes column numbers separated by commas\n";
           return kExitUsage;
         }
         int exit = kExitOk;
         const auto table = ReadTable(c, a->file, exit);
         if (!table) return exit;
         // Columns are 1-based on the command line; with 4 columns, 1 to 4 pass and 0 or 5 are
         // refused.
         const auto inRange = [&](int column) { return column >= 1 && column <= table->columnCount; };
         if (!inRange(a->x)) {
           c.err << "no column " << a->x << " in " << a->file << " (it has " << table->columnCount << ")\n";
           return kExitUsage;
         }
         for (int y : ys) {
           if (!inRange(y)) {
             c.err << "no column " << y << " in " << a->file << " (it has " << table->columnCount << ")\n";
             return kExitUsage;
           }
           // NewPlotRequest takes 0-based columns, so --y 2,5 becomes 1 and 4.
           request.yColumns.push_back(y - 1);
         }
         request.xColumn = a->x - 1;
         request.legend = a->legend;
         if (!a->rows.empty()) {
           const std::size_t colon = a->rows.find(':');
           if (colon == std::string::npos) {
             c.err << "--rows takes FIRST:LAST\n";
             return kExitUsage;
           }
           // Splits at the first colon; ResolveRowRange gets both texts and the table's row count,
           // and an empty result is reported as a bad last row.
           request.rows = ResolveRowRange(a->rows.substr(0, colon), a->rows.substr(colon + 1), table->rowCount);
           if (!request.rows) {
             c.err << "the last row is not a number: " << a->rows << '\n';
             return kExitUsage;
           }
         }
         // A notice from MakeNewPlot stops the verb before the .VPL file is written.
         NewPlotResult made = MakeNewPlot(*table, request);
         if (made.notice) return c.Report(*made.notice);
         if (auto notice = WritePlotFile(a->out, *made.plot)) return c.Report(*notice);
         return kExitOk;
       };
     }}};

const VerbRegistration show{
    {"plot", "show", "Prints the settings and series of a plot-settings file", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "plot-settings file (.VPL)")->required();
       return [file](VerbContext& c) {
         int exit = kExitOk;
         const auto plot = ReadPlot(c, *file, exit);
         if (!plot) return exit;
         const PlotRecord& r = plot->record;
         auto& o = c.out;
         // Flags are stored as uint8_t, which an ostream would print as a character; this widens
         // them so they print as numbers.
         const auto b = [](std::uint8_t v) { return static_cast<int>(v); };
         o << "caption=" << plot->caption << '\n'
           << "series=" << r.seriesCount << '\n'
           << "xlabel=" << r.xLabel << '\n'
           << "ylabel=" << r.yLabel << '\n'
           << "xmin=" << ShortestNumberText(r.xMin) << '\n'
           << "xmax=" << ShortestNumberText(r.xMax) << '\n'
           << "ymin=" << ShortestNumberText(r.yMin) << '\n'
           << "ymax=" << ShortestNumberText(r.yMax) << '\n'
           << "xticks=" << r.xTicks << '\n'
           << "yticks=" << r.yTicks << '\n'
           << "xlog=" << b(r.xLog) << '\n'
           << "ylog=" << b(r.yLog) << '\n'
           << "xfixed=" << b(r.xFixed) << '\n'
           << "yfixed=" << b(r.yFixed) << '\n'
           << "xdecimals=" << r.xDecimals << '\n'
           << "ydecimals=" << r.yDecimals << '\n'
           << "xgrid=" << b(r.xGrid) << '\n'
           << "ygrid=" << b(r.yGrid) << '\n'
           << "legend=" << b(r.legend) << '\n';
         // Series are numbered from 1 in the output but indexed from 0 in r.series; the loop bound
         // is SeriesCount(), not the r.seriesCount printed above.
         for (int k = 1; k <= plot->SeriesCount(); ++k) {
           const SeriesRecord& s = r.series[static_cast<std::size_t>(k - 1)];
           const std::string p = "series" + std::to_string(k) + ".";
           o << p << "points=" << s.pointCount << '\n'
             << p << "rows=" << s.rowCount << '\n'
             << p << "rowrange=" << s.rowRangeFlag << '\n'
             << p << "first=" << s.firstRow << '\n'
             << p << "last=" << s.lastRow << '\n'
             << p << "x=" << s.xColumn << '\n'
             << p << "y=" << s.yColumn << '\n'
             << p << "xname=" << s.xName << '\n'
             << p << "yname=" << s.yName << '\n'
             << p << "xunits=" << s.xUnits << '\n'
             << p << "yunits=" << s.yUnits << '\n'
             << p << "line=" << s.lineStyle << '\n'
             << p << "symbol=" << s.symbol << '\n'
             << p << "colour=" << s.colour << '\n'
             << p << "smoothing=" << b(s.smoothing) << '\n';
         }
         return kExitOk;
       };
     }}};

// Qt's own remarks (such as a missing runtime folder) would mix with the
// notices on standard error; only its critical messages pass.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Everything below critical, such as warnings and debug text, is dropped; critical and fatal
  // texts still reach stderr.
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Text needs a Gui application; without a screen the offscreen one serves.
std::unique_ptr<QGuiApplication> GuiForDrawing() {
  // When an application already exists nothing is created and a null pointer comes back, so the
  // existing one stays in charge.
  if (QGuiApplication::instance()) return nullptr;
  // The handler goes in before the application is built, so remarks made during its start-up are
  // already filtered.
  qInstallMessageHandler(QuietQtMessages);
  // A platform chosen through QT_QPA_PLATFORM is kept; offscreen is used only when the variable is
  // unset or empty.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication needs argc and argv to stay valid while it lives, so they are static.
  static int argc = 1;
  static char name[] = "velmoran-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

const VerbRegistration render{
    {"plot", "render", "Draws a plot-settings file into a .png, .svg or .pdf picture", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto out = std::make_shared<std::string>();
       auto size = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "plot-settings file (.VPL)")->required();
       cmd.add_option("--out", *out, "the picture to write")->required();
       cmd.add_option("--size", *size, "WxH in pixels (default: the plot window's)");
       return [file, out, size](VerbContext& c) {
         QSize pictureSize = DefaultPlotClientSize();
         if (!size->empty()) {
           int w = 0, h = 0;
           char x = 0;
           std::istringstream in(*size);
           // Accepts W, one x or X, then H with nothing after, each from 1 to 20000: "800x600"
           // passes, "800x" or "800x600px" fails, and spaces around the x are skipped by >>.
           if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || !in.eof() || w < 1 || h < 1 || w > 20000 ||
               h > 20000) {
             c.err << "--size takes WxH, for example 800x600\n";
             return kExitUsage;
           }
           pictureSize = QSize(w, h);
         }
         int exit = kExitOk;
         const auto plot = ReadPlot(c, *file, exit);
         if (!plot) return exit;
         // The application must exist before rendering and lives to the end of the body; it is
         // null when one already exists.
         const auto app = GuiForDrawing();
         // The frame is derived from the picture size, so --size changes both; a returned error
         // text becomes an error notice.
         const auto error = RenderPlotFile(*plot, QString::fromStdString(*out), pictureSize, FrameForSize(pictureSize));
         if (error) return c.Report(Notice{error->toStdString(), kNoticeError, true});
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
