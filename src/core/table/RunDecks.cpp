#include "core/table/RunDecks.h"

#include <algorithm>

#include "core/common/DeckBase.h"
#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

namespace {
constexpr double kRunValueLimit = 1e20;
constexpr std::size_t kRunText = 20;
constexpr std::size_t kRunDeckNameCapacity = 96;

// A file name begins here: at the line's start or after a blank, a quote or a separator.
bool StartsName(std::string_view line, std::size_t pos) {
  if (pos == 0) return true;
  const char before = line[pos - 1];
  return before == ' ' || before == '\t' || before == '"' || before == '\'' || before == ':' || IsSeparator(before);
}

// The name a column sets in the run decks.
std::string RunVariableName(const TableColumn& column) {
  return CutText(TrimSpaces(CutText(column.name.Text(), kRunText), kRunText), kRunText);
}

// Whether a line is the constant line of a name: its text before the first
// "=" is the name, in any case.
bool SetsName(std::string_view line, std::string_view name) {
  const std::size_t eq = line.find('=');
  return eq != std::string_view::npos && eq != 0 &&
         SameTextUpper(TrimSpaces(line.substr(0, eq), std::string::npos), name);
}
}  // namespace

std::string RunSuffix(int run) { return run <= 1 ? std::string() : std::to_string(run - 1); }

DeckStem DeckStemOf(std::string_view deckName) {
  DeckStem s;
  s.stem = DeckBase(deckName);
  std::string_view base = s.stem;
  if (base.size() >= 2 && base[1] == ':') base.remove_prefix(2);
  const std::size_t sep = base.find_last_of("\\/");
  s.baseName = std::string(sep == std::string_view::npos ? base : base.substr(sep + 1));
  return s;
}

std::string RunDeckName(std::string_view deckName, int run) {
  return DeckStemOf(deckName).stem + RunSuffix(run) + ".TMP";
}

std::string RunDeckLine(std::string_view line, std::string_view baseName, std::string_view suffix,
                        const std::vector<RunVariable>& variables) {
  std::string out(line);
  const std::string upper = UpperText(line);
  if (StartsWith(upper, "ASS") && !baseName.empty()) {
    const std::string key = UpperText(baseName) + ".";
    for (std::size_t pos = upper.find(key); pos != std::string::npos; pos = upper.find(key, pos + 1)) {
      if (pos < 4) continue;
      if (!StartsName(upper, pos)) continue;
      out.insert(pos + baseName.size(), suffix);
      break;
    }
  }
  for (const RunVariable& v : variables)
    if (SetsName(out, v.name)) out = v.name + "=" + v.value;
  return out;
}

RunValues RunValuesOf(const ParamTable& table, int run) {
  RunValues result;
  for (int col = 1; col <= table.Variables(); ++col) {
    const TableColumn& c = table.columns[static_cast<std::size_t>(col - 1)];
    const double value = c.Value(run);
    if (!(value <= kRunValueLimit)) {  // a damaged file's NaN is no value either
      result.notice =
          Notice{"Parameter in the col #" + std::to_string(col) + ", run #" + std::to_string(run) + " isn't defined",
                 kNoticeError, true};
      return result;
    }
    RunVariable v;
    v.name = RunVariableName(c);
    v.value = CutText(RunDeckValueText(c.format, value), kRunText);
    result.variables.push_back(std::move(v));
  }
  return result;
}

RunDeckResult WriteTableDeck(ParamTable& table) {
  RunDeckResult result;
  const std::string deck = table.deckName.Text();
  const DeckStem stem = DeckStemOf(deck);
  const auto lines = ReadTextLines(deck);
  // A variable without a constant line in the deck (a numbered second
  // occurrence such as A2, or a constant since taken out of the deck) would
  // leave every run with the deck's own value and no word said.
  if (lines)
    for (int col = 1; col <= table.Variables(); ++col) {
      const std::string name = RunVariableName(table.columns[static_cast<std::size_t>(col - 1)]);
      if (std::none_of(lines->begin(), lines->end(), [&](const std::string& line) { return SetsName(line, name); })) {
        result.notice = Notice{"File " + deck + " has no line that sets the parameter " + name + " in the col #" +
                                   std::to_string(col) + ".",
                               kNoticeError, true};
        return result;
      }
    }
  for (int run = 1; run <= table.Runs(); ++run) {
    RunValues values = RunValuesOf(table, run);
    if (values.notice) {
      result.notice = values.notice;
      return result;
    }
    const std::string name = stem.stem + RunSuffix(run) + ".TMP";
    const std::string writeError = "Error writing table file " + name;
    if (name.size() > kRunDeckNameCapacity) {
      // A cut name would name some other file.
      result.notice =
          Notice{writeError + "\nThe table keeps run deck names of at most " + std::to_string(kRunDeckNameCapacity) +
                     " characters: move the deck to a shorter folder.",
                 kNoticeError, true};
      return result;
    }
    if (!lines) {
      result.notice = Notice{"File " + deck + " which is used by this table was not found.", kNoticeError, true};
      return result;
    }
    table.runDeckNames[static_cast<std::size_t>(run - 1)].SetText(name);
    std::string bytes;
    for (const std::string& line : *lines) {
      bytes += RunDeckLine(line, stem.baseName, RunSuffix(run), values.variables);
      bytes += "\r\n";
    }
    if (const auto error = SaveFileAtomically(name, bytes)) {
      result.notice = Notice{writeError + "\n" + *error, kNoticeError, true};
      return result;
    }
    result.runDecks.push_back(name);
  }
  return result;
}

}  // namespace velmoran
