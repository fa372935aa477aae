// table show | new | alter | runs | vars | set | write-decks (run and export-jobs: TableRunVerbs.cpp)
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/TableCli.h"
#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"
#include "core/decktools/DeckConstants.h"
#include "core/table/RunDecks.h"
#include "core/table/RunResults.h"
#include "core/table/TableEdits.h"
#include "core/table/TableFile.h"

namespace velmoran::cli {

// Every notice is printed, even when a table comes back with it; callers test only whether the
// optional holds a table.
std::optional<ParamTable> LoadTable(VerbContext& c, const std::string& file) {
  ResultsTableFile read = ReadResultsTable(file);
  if (read.notice) c.Report(*read.notice);
  return std::move(read.table);
}

namespace {

// Splits on commas, trims each item and drops the empty ones: "A, ,B," gives A and B.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');) {
    item = TrimSpaces(item, std::string::npos);
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// A variable in two columns would have the later column's values written
// into the run decks and the earlier one's ignored.
std::optional<Notice> NamedTwice(const std::vector<std::string>& names) {
  // Compares exact text, case included; callers pass names already resolved to their deck or
  // column spelling, so two spellings of one constant compare equal. The first name that is met
  // again is the one reported.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (names[i] == names[j]) return Notice{names[i] + " is named twice.", kNoticeError, true};
  return std::nullopt;
}

// SaveTable gives a notice only on trouble, and the notice's kind sets the exit code through
// Report.
int Save(VerbContext& c, ParamTable& table, const std::string& file) {
  if (auto error = SaveTable(table, file)) return c.Report(*error);
  return kExitOk;
}

// Returns a 1-based column, or 0 when nothing matches. An exact match anywhere wins over a match
// that differs only in case: with columns len and LEN, the name LEN gives 2 even though len comes
// first.
int ColumnOf(const ParamTable& t, const std::string& name) {
  for (int i = 0; i < t.Variables(); ++i)
    if (t.columns[static_cast<std::size_t>(i)].name.Text() == name) return i + 1;
  for (int i = 0; i < t.Variables(); ++i)
    if (SameTextUpper(t.columns[static_cast<std::size_t>(i)].name.Text(), name)) return i + 1;
  return 0;
}

// Prints the text alone, with no notice kind, and exits with kExitUsage.
int Usage(VerbContext& c, const std::string& text) {
  c.err << text << '\n';
  return kExitUsage;
}

const VerbRegistration show{
    {"table", "show", "Prints the grid as Copy puts the whole table on the clipboard", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file (*.TBL)")->required();
       return [file](VerbContext& c) {
         const auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         // The Copy text with this system's line ends.
         std::string text = CopyText(*t, {1, 0, t->Variables(), t->Runs()});
         // Erases the carriage return of each CR LF pair so that only the line feed stays; the
         // search starts again from the front after each erase.
         for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;) text.erase(i, 1);
         c.out << text << '\n';
         return kExitOk;
       };
     }}};

// Each name is resolved to the deck's own spelling of the constant before the duplicate and size
// checks, and the table is saved to --out or else to the file name NewParamTable chose.
const VerbRegistration make{
    {"table", "new", "Makes a table of a deck's constants with every value unset", [](CLI::App& cmd) -> VerbBody {
       auto deck = std::make_shared<std::string>();
       auto vars = std::make_shared<std::string>();
       auto out = std::make_shared<std::string>();
       auto runs = std::make_shared<int>(10);
       cmd.add_option("DECK", *deck, "the deck")->required();
       cmd.add_option("--vars", *vars, "the variables in column order, separated by commas")->required();
       cmd.add_option("--runs", *runs, "the number of runs")->required();
       cmd.add_option("--out", *out, "the table file (default: the deck's base and .TBL)");
       return [=](VerbContext& c) {
         const auto constants = ScanDeckConstants(*deck);
         if (!constants) {
           // The value Report returns is not used here, so a deck with no constants exits with
           // kExitError whatever kind the notice has.
           c.Report(Notice{"File " + *deck + " does not have any SOLVIK Constant statements.", kNoticeWarningOkCancel,
                           true});
           return kExitError;
         }
         const std::vector<std::string> names = SplitList(*vars);
         if (names.empty()) return Usage(c, "--vars names no variable");
         std::vector<std::string> columns;
         for (const std::string& name : names) {
           const DeckConstant* constant = FindDeckConstant(*constants, name);
           if (!constant) return c.Report(Notice{name + " is not a constant of " + *deck + ".", kNoticeError, true});
           columns.push_back(constant->name);
         }
         if (auto twice = NamedTwice(columns)) return c.Report(*twice);
         // CheckTableSize takes the run count first, then the variable count; a notice from it
         // ends the verb before any table is made.
         if (auto limit = CheckTableSize(*runs, static_cast<int>(columns.size()))) return c.Report(*limit);
         ParamTable t = NewParamTable(AbsolutePath(*deck), columns, *runs);
         const std::string target = out->empty() ? t.fileName : *out;
         // A deck beside its table is named by its file name alone, so that the
         // two can move together; any other deck by its whole name, so that the
         // table finds it from any folder.
         if (DirectoryOf(AbsolutePath(target)) == DirectoryOf(t.deckName.Text()))
           t.deckName.SetText(FileNameOf(t.deckName.Text()));
         return Save(c, t, target);
       };
     }}};

const VerbRegistration alter{
    {"table", "alter", "Fills or clears a variable's runs as the Alter dialog does", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto var = std::make_shared<std::string>();
       auto first = std::make_shared<int>(1);
       auto last = std::make_shared<int>(1);
       auto clear = std::make_shared<bool>(false);
       auto from = std::make_shared<std::string>();
       auto to = std::make_shared<std::string>();
       auto inc = std::make_shared<std::string>();
       auto mul = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file")->required();
       cmd.add_option("VAR", *var, "the variable")->required();
       cmd.add_option("--first", *first, "first run")->required();
       cmd.add_option("--last", *last, "last run")->required();
       auto* clearFlag = cmd.add_flag("--clear", *clear, "set the runs to unset");
       auto* fromOpt = cmd.add_option("--from", *from, "the first value");
       auto* toOpt = cmd.add_option("--to", *to, "the last value (Last Value)");
       auto* incOpt = cmd.add_option("--increment", *inc, "the step (Increment)");
       auto* mulOpt = cmd.add_option("--multiplier", *mul, "the factor (Multiplier)");
       clearFlag->excludes(fromOpt)->excludes(toOpt)->excludes(incOpt)->excludes(mulOpt);
       toOpt->excludes(incOpt)->excludes(mulOpt);
       incOpt->excludes(mulOpt);
       return [=](VerbContext& c) {
         // Each option given adds 1. The excludes rules above keep the sum at 1 or less, so this
         // check catches a run with none of them given or with --from missing. An option given as
         // empty text counts as not given.
         const int modes = !to->empty() + !inc->empty() + !mul->empty();
         if (!*clear && (from->empty() || modes != 1))
           return Usage(c, "give --clear, or --from with one of --to, --increment, --multiplier");
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const int column = ColumnOf(*t, *var);
         if (column == 0) return c.Report(Notice{*var + " is not a variable of " + *file + ".", kNoticeError, true});
         const RunRange range = ClampRunRange(*first, *last, t->Runs());
         if (*clear) {
           ClearValues(*t, column, range);
         } else {
           // The mode follows the one option given, and secondText is that option's text, read
           // below as the second number for FillValues.
           const FillMode mode = !to->empty()    ? FillMode::kLastValue
                                 : !inc->empty() ? FillMode::kIncrement
                                                 : FillMode::kMultiplier;
           const std::string& secondText = !to->empty() ? *to : !inc->empty() ? *inc : *mul;
           const auto a = ReadNumberInf(*from);
           const auto b = ReadNumberInf(secondText);
           // The numbers are read only after the table has loaded, so a bad table file is reported
           // before a bad number.
           if (!a || !b) return Usage(c, "the values must be numbers");
           FillValues(*t, column, range, *a, *b, mode);
         }
         return Save(c, *t, *file);
       };
     }}};

// Builds a count n, positive to insert and negative to delete, and a position k: 0 for --top, the
// current run count for --bottom, R for --after R. Example: --delete 3 --bottom on a 10-run table
// gives n = -3 and k = 10.
const VerbRegistration runs{
    {"table", "runs", "Inserts or deletes runs as the Insert/Delete Runs dialog does", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto insert = std::make_shared<int>(0);
       auto remove = std::make_shared<int>(0);
       auto top = std::make_shared<bool>(false);
       auto bottom = std::make_shared<bool>(false);
       // -1 marks --after as not given, because 0 is an accepted position and gives the same k as
       // --top.
       auto after = std::make_shared<int>(-1);
       cmd.add_option("FILE", *file, "table file")->required();
       auto* ins = cmd.add_option("--insert", *insert, "runs to insert")->check(CLI::Range(1, kMaxTableRuns));
       auto* del = cmd.add_option("--delete", *remove, "runs to delete")->check(CLI::Range(1, kMaxTableRuns));
       ins->excludes(del);
       auto* topFlag = cmd.add_flag("--top", *top, "at the top");
       auto* bottomFlag = cmd.add_flag("--bottom", *bottom, "at the bottom");
       auto* afterOpt = cmd.add_option("--after", *after, "after this run");
       topFlag->excludes(bottomFlag)->excludes(afterOpt);
       bottomFlag->excludes(afterOpt);
       return [=](VerbContext& c) {
         // The range checks never let 0 through, so 0 means the option is absent; excludes rules
         // out giving both, and this test catches giving neither.
         if ((*insert == 0) == (*remove == 0)) return Usage(c, "give one of --insert N and --delete N");
         if (!*top && !*bottom && *after < 0) return Usage(c, "give one of --top, --bottom and --after R");
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const int k = *top ? 0 : *bottom ? t->Runs() : *after;
         // Example: on a 10-run table, --after 12 gives k = 12 and is refused, while --after 10 is
         // accepted.
         if (k > t->Runs())
           return c.Report(Notice{"The table has " + std::to_string(t->Runs()) + " runs.", kNoticeError, true});
         const int n = *insert > 0 ? *insert : -*remove;
         // Only an insert can go over the size limit, so deletes skip this check.
         if (n > 0)
           if (auto limit = CheckTableSize(t->Runs() + n, t->Variables())) return c.Report(*limit);
         // A false result means no run would remain; the table is then not saved.
         if (!InsertDeleteRuns(*t, n, k))
           return c.Report(
               Notice{"Every run of " + *file + " would be deleted; the table is left as it was.", kNoticeError, true});
         return Save(c, *t, *file);
       };
     }}};

// Each kept name is resolved first to an existing column, then to a constant of the table's deck,
// and is stored in that column's or constant's spelling; the list, in the order given, goes to
// SetVariables.
const VerbRegistration vars{
    {"table", "vars", "Keeps, adds and orders variables as the Insert/Delete Vars dialog does",
     [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto keep = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file")->required();
       cmd.add_option("--keep", *keep, "the variables in column order, separated by commas")->required();
       return [=](VerbContext& c) {
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const auto constants = ScanDeckConstants(t->deckName.Text());
         std::vector<std::string> names;
         for (const std::string& name : SplitList(*keep)) {
           const int column = ColumnOf(*t, name);
           // When the deck cannot be scanned, only names of existing columns are accepted.
           const DeckConstant* constant = constants ? FindDeckConstant(*constants, name) : nullptr;
           if (column == 0 && !constant)
             return c.Report(Notice{name + " is not a constant of " + t->deckName.Text() + ".", kNoticeError, true});
           names.push_back(column > 0 ? t->columns[static_cast<std::size_t>(column - 1)].name.Text() : constant->name);
         }
         // An unknown name is reported before an empty list, because the loop runs first.
         if (names.empty()) return Usage(c, "--keep names no variable");
         if (auto twice = NamedTwice(names)) return c.Report(*twice);
         if (auto limit = CheckTableSize(t->Runs(), static_cast<int>(names.size()))) return c.Report(*limit);
         SetVariables(*t, names);
         return Save(c, *t, *file);
       };
     }}};

// A value that is blank after trimming goes to TypeCell unchanged and stores the blank; any other
// text must read as a number, and TypeCell gets the raw text, not the number read.
const VerbRegistration set{
    {"table", "set", "Types a value into one cell (an empty text stores the blank)", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto run = std::make_shared<int>(0);
       auto var = std::make_shared<std::string>();
       auto value = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file")->required();
       cmd.add_option("--run", *run, "the run")->required();
       cmd.add_option("--var", *var, "the variable")->required();
       cmd.add_option("--value", *value, "the text typed")->required();
       return [=](VerbContext& c) {
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const int column = ColumnOf(*t, *var);
         if (column == 0) return c.Report(Notice{*var + " is not a variable of " + *file + ".", kNoticeError, true});
         // Runs are counted from 1, so --run must lie between 1 and the run count.
         if (*run < 1 || *run > t->Runs())
           return c.Report(Notice{"The table has " + std::to_string(t->Runs()) + " runs.", kNoticeError, true});
         if (!TrimSpaces(*value).empty() && !ReadNumber(*value))
           return c.Report(Notice{*value + " is not a number.", kNoticeError, true});
         TypeCell(*t, column, *run, *value);
         return Save(c, *t, *file);
       };
     }}};

// Unlike the run verbs, this verb does not make the deck name absolute first and leaves the decks
// on disk. It prints the names of the decks written before it reports any notice.
const VerbRegistration writeDecks{
    {"table", "write-decks", "Writes the run decks and prints their names", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file")->required();
       return [=](VerbContext& c) {
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const RunDeckResult result = WriteTableDeck(*t);
         for (const std::string& deck : result.runDecks) c.out << deck << '\n';
         if (result.notice) return c.Report(*result.notice);
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
