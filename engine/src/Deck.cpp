/*
 * Reads an engine deck line by line into a Deck and reports faults to Messages with their line
 * numbers. ReadDeck feeds each line to a Reader, which tracks whether it is inside a CONSTANTS or
 * EQUATIONS block, a UNIT, or neither. A counted block closes once its count of definitions is
 * read, or at the first line without '='. A unit runs until the next deck keyword; inside it,
 * PARAMETERS, INPUTS and DERIVATIVES queue counts of values, which the following value words fill
 * in order. Reading stops at END, and Finish reports blocks and value lists left short.
 */
#include "Deck.h"

#include <array>

#include "Text.h"

namespace velmoran::engine {
namespace {

// These are the words that end a unit. PARAMETERS, INPUTS and DERIVATIVES are not among them,
// because they belong inside a unit.
constexpr std::array<std::string_view, 6> kKeywords = {"CONSTANTS", "EQUATIONS", "ASSIGN", "SIMULATION", "UNIT", "END"};

bool IsKeyword(std::string_view upperWord) {
  for (std::string_view k : kKeywords) {
    if (k == upperWord) return true;
  }
  return false;
}

// Returned upper-cased so it compares directly with the keyword spellings; the result is empty for
// a line of blanks.
std::string FirstWord(std::string_view text) {
  const std::vector<std::string> words = Words(text);
  return words.empty() ? std::string() : Upper(words.front());
}

// The text after the first word.
std::string Rest(std::string_view text) {
  // Steps over leading blanks, then over the first word: "UNIT 3 TYPE 5" gives "3 TYPE 5".
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  return Trim(text.substr(i));
}

// Splits at white space outside parentheses, so "(24 * 2)" stays one piece.
std::vector<std::string> SplitExpressions(std::string_view text) {
  std::vector<std::string> parts;
  std::string current;
  // Counts open parentheses. An unbalanced ")" makes the count negative, and blanks still split
  // there because the test is depth <= 0. Example: "0 (24 * 2) 1" gives "0", "(24 * 2)" and "1".
  int depth = 0;
  for (char c : text) {
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (IsBlank(c) && depth <= 0) {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// Holds the parse state between lines: the open block, the current unit and the value lists still
// pending. It writes into the Deck and Messages it was given, which must outlive it.
class Reader {
 public:
  Reader(Deck& deck, Messages& messages) : deck_(deck), messages_(messages) {}

  void Line(int number, std::string_view raw) {
    // An overlong line is reported and otherwise ignored, so it neither opens nor closes a block.
    if (raw.size() > kMaxLineLength) {
      messages_.Error(number, "line is longer than " + std::to_string(kMaxLineLength) + " characters");
      return;
    }
    const std::string text = Trim(raw);
    // Blank and '*' comment lines leave the block state alone, so they may sit inside a counted
    // block without using up its count.
    if (text.empty() || text.front() == '*') return;

    // A unit claims its lines first. A deck keyword ends the unit, and that line falls through to
    // be read as a statement.
    if (block_ == Block::kUnit) {
      if (UnitLine(number, text)) return;
      block_ = Block::kNone;
    }
    // Inside a block, any line with '=' is a definition. The first line without one closes the
    // block, reporting a short count, and is then read as a statement.
    if (block_ == Block::kConstants || block_ == Block::kEquations) {
      if (text.find('=') != std::string::npos) {
        Define(number, text);
        return;
      }
      CloseBlock(number);
    }
    Statement(number, text);
  }

  // Called once after the last line, with that line's number, so a deck ending inside a block or
  // unit still gets its short counts reported.
  void Finish(int lastLine) {
    if (block_ == Block::kConstants || block_ == Block::kEquations) CloseBlock(lastLine);
    if (block_ == Block::kUnit) CloseValues(lastLine);
  }

 private:
  enum class Block { kNone, kConstants, kEquations, kUnit };

  void Statement(int number, const std::string& text) {
    const std::string keyword = FirstWord(text);
    const std::string rest = Rest(text);
    if (keyword == "CONSTANTS" || keyword == "EQUATIONS") {
      OpenBlock(number, keyword, rest);
    } else if (keyword == "ASSIGN") {
      Assign(number, rest);
    } else if (keyword == "SIMULATION") {
      Simulation(number, rest);
    } else if (keyword == "UNIT") {
      Unit(number, rest);
    } else if (keyword == "END") {
      deck_.ended = true;
    } else if (text.find('=') != std::string::npos) {
      messages_.Error(number, "definition outside a CONSTANTS or EQUATIONS block (check the block's count)");
    } else {
      messages_.Error(number, "unknown keyword " + keyword);
    }
  }

  void OpenBlock(int number, const std::string& keyword, const std::string& rest) {
    block_ = keyword == "CONSTANTS" ? Block::kConstants : Block::kEquations;
    blockName_ = keyword;
    blockLine_ = number;
    const std::optional<int> count = ParseCount(rest);
    // A missing count is reported, and -1 keeps the block open for as long as lines hold '='.
    if (!count) {
      messages_.Error(number, keyword + " needs a count of lines");
      remaining_ = -1;  // read on while lines look like definitions
    } else {
      remaining_ = *count;
    }
    // A count of zero opens nothing: the next line is read as a statement.
    if (remaining_ == 0) block_ = Block::kNone;
  }

  void CloseBlock(int number) {
    // Only a positive remainder is a fault; the -1 from a missing count was already reported.
    if (remaining_ > 0) {
      messages_.Error(number, blockName_ + " on line " + std::to_string(blockLine_) + " expects " +
                                  std::to_string(remaining_) + " more line(s) of name = expression");
    }
    block_ = Block::kNone;
    remaining_ = 0;
  }

  void Define(int number, const std::string& text) {
    const std::size_t eq = text.find('=');
    // Only the first '=' splits, and both sides are trimmed with the name upper-cased: "tau = 8.5"
    // gives TAU and "8.5".
    Definition d{number, Upper(Trim(std::string_view(text).substr(0, eq))),
                 Trim(std::string_view(text).substr(eq + 1))};
    if (!IsValidName(d.name)) {
      messages_.Error(number, "\"" + d.name + "\" is not a valid name (letters, digits and _, a letter first)");
    } else if (d.expression.empty()) {
      messages_.Error(number, d.name + " has no expression");
    } else {
      (block_ == Block::kConstants ? deck_.constants : deck_.equations).push_back(std::move(d));
    }
    // A faulty definition still uses up one of the count, so the lines after it are not misread as
    // statements. With -1 the block never closes here.
    if (remaining_ > 0 && --remaining_ == 0) block_ = Block::kNone;
  }

  void Assign(int number, const std::string& rest) {
    std::string file;
    std::string unit;
    // A quoted name may hold blanks, and the unit is whatever follows the closing quote: "my
    // file.dat" 12 gives the file my file.dat and the unit 12. An unquoted line needs exactly two
    // words.
    if (!rest.empty() && rest.front() == '"') {
      const std::size_t close = rest.find('"', 1);
      if (close == std::string::npos) {
        messages_.Error(number, "ASSIGN file name has no closing quote");
        return;
      }
      file = rest.substr(1, close - 1);
      unit = Trim(std::string_view(rest).substr(close + 1));
    } else {
      const std::vector<std::string> words = Words(rest);
      if (words.size() != 2) {
        messages_.Error(number, "ASSIGN needs a file name and a unit number (quote a name with blanks)");
        return;
      }
      file = words[0];
      unit = words[1];
    }
    const std::optional<int> unitNumber = ParseCount(unit);
    if (file.empty()) {
      messages_.Error(number, "ASSIGN has an empty file name");
    } else if (!unitNumber || *unitNumber == 0) {
      messages_.Error(number, "ASSIGN needs a positive whole unit number after the file name");
    } else {
      deck_.assignments.push_back({number, file, *unitNumber});
    }
  }

  void Simulation(int number, const std::string& rest) {
    // Only the first SIMULATION line is kept; a second one is reported along with the first one's
    // line.
    if (deck_.simulation) {
      messages_.Error(number,
                      "second SIMULATION line (the first is on line " + std::to_string(deck_.simulation->line) + ")");
      return;
    }
    const std::vector<std::string> parts = SplitExpressions(rest);
    if (parts.size() != 3) {
      messages_.Error(number,
                      "SIMULATION needs three values: start stop step (an expression with blanks goes in parentheses)");
      return;
    }
    deck_.simulation = SimulationLine{number, parts[0], parts[1], parts[2]};
  }

  // "UNIT n TYPE t description": the statements up to the next keyword of
  // the deck belong to it.
  void Unit(int number, const std::string& rest) {
    // Set before any check, so even after a faulty UNIT line its following lines are consumed
    // instead of being read as statements.
    block_ = Block::kUnit;
    const std::vector<std::string> words = Words(rest);
    // Missing words or unreadable numbers become 0 and -1, which fail the check below. With fewer
    // than three words, unit is 0, so words[1] is never read.
    const int unit = words.size() < 3 ? 0 : ParseCount(words[0]).value_or(0);
    const int type = words.size() < 3 ? -1 : ParseCount(words[2]).value_or(-1);
    if (unit == 0 || type < 0 || Upper(words[1]) != "TYPE") {
      messages_.Error(number, "UNIT needs a unit number, TYPE and a type number");
      unit_ = nullptr;
      return;
    }
    // A repeated unit number is reported, but the unit is still added and its lines are read as
    // usual.
    for (const UnitStatement& other : deck_.units) {
      if (other.number == unit) {
        messages_.Error(number, "unit " + std::to_string(unit) + " is defined twice (first on line " +
                                    std::to_string(other.line) + ")");
      }
    }
    deck_.units.push_back(UnitStatement{number, unit, type, rest, {}, {}, {}, {}, {}});
    // Taken again right after each push_back, since growing deck_.units can move its elements.
    unit_ = &deck_.units.back();
    pending_.clear();
  }

  // A line inside a unit: a statement of the unit or values. False for a
  // deck keyword, which ends the unit.
  bool UnitLine(int number, const std::string& text) {
    const std::string keyword = FirstWord(text);
    // A deck keyword closes the unit, reporting any value list left short, and the caller reads
    // the line as a statement.
    if (IsKeyword(keyword)) {
      CloseValues(number);
      return false;
    }
    const bool parameters = keyword == "PARAMETERS";
    const bool inputs = keyword == "INPUTS";
    const bool derivatives = keyword == "DERIVATIVES";
    if (parameters || inputs || derivatives) {
      CloseValues(number);
      const std::optional<int> count = ParseCount(Rest(text));
      // When the count is bad, nothing is queued, so that statement's values later meet the "more
      // values" error.
      if (!count) {
        messages_.Error(number, keyword + " needs a count of values");
        return true;
      }
      // After a faulty UNIT line, counts are read but not queued, and its values are skipped below
      // without a report.
      if (!unit_) return true;
      if (parameters) pending_.push_back({&unit_->parameters, *count, number, "PARAMETERS"});
      if (inputs) {
        // INPUTS queues two lists of the same count, connections first and then initial values, so
        // "INPUTS 2" takes four words.
        pending_.push_back({&unit_->connections, *count, number, "INPUTS"});
        pending_.push_back({&unit_->initials, *count, number, "INPUTS (initial values)"});
      }
      if (derivatives) pending_.push_back({&unit_->derivatives, *count, number, "DERIVATIVES"});
      return true;
    }
    // Any first word starting with TRA counts as a trace line.
    if (keyword.rfind("TRA", 0) == 0) {
      CloseValues(number);
      return true;  // a trace line: this engine keeps no trace
    }
    if (!unit_) return true;  // its UNIT line was faulty and is reported
    for (const std::string& word : Words(text)) {
      while (!pending_.empty() && pending_.front().remaining == 0) pending_.erase(pending_.begin());
      if (pending_.empty()) {
        messages_.Error(number, "more values than the unit's statements count");
        return true;
      }
      Pending& into = pending_.front();
      // Records one line number per parameter value, in step with the parameters list.
      if (into.values == &unit_->parameters) unit_->valueLines.push_back(number);
      into.values->push_back(word);
      --into.remaining;
    }
    return true;
  }

  void CloseValues(int number) {
    for (const Pending& p : pending_) {
      if (p.remaining > 0) {
        messages_.Error(number, p.what + " on line " + std::to_string(p.line) + " expects " +
                                    std::to_string(p.remaining) + " more value(s)");
        // Only the first short list is reported; the rest are cleared along with it.
        break;
      }
    }
    pending_.clear();
  }

  // A list waiting for values: where they go, how many remain, and the line and name of the
  // statement, used in messages.
  struct Pending {
    std::vector<std::string>* values;
    int remaining;
    int line;
    std::string what;
  };

  Deck& deck_;
  Messages& messages_;
  // Null outside a unit, and after a faulty UNIT line.
  UnitStatement* unit_ = nullptr;
  std::vector<Pending> pending_;
  Block block_ = Block::kNone;
  std::string blockName_;
  int blockLine_ = 0;
  // The definitions the open block still expects, or -1 when its count was missing.
  long remaining_ = 0;
};

}  // namespace

Deck ReadDeck(std::istream& in, Messages& messages) {
  Deck deck;
  Reader reader(deck, messages);
  std::string line;
  int number = 0;
  // Lines after END are neither read nor kept. deck.lines holds every line read, including
  // comments and faulty lines.
  while (!deck.ended && std::getline(in, line)) {
    // Drops the CR of a CR LF line end, so both line conventions read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    deck.lines.push_back(line);
    reader.Line(++number, line);
  }
  reader.Finish(number);
  if (!deck.ended) messages.Error(number, "the deck has no END line");
  return deck;
}

}  // namespace velmoran::engine
