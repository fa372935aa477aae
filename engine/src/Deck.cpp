#include "Deck.h"

#include <array>

#include "Text.h"

namespace velmoran::engine {
namespace {

constexpr std::array<std::string_view, 6> kKeywords = {"CONSTANTS", "EQUATIONS", "ASSIGN", "SIMULATION", "UNIT", "END"};

bool IsKeyword(std::string_view upperWord) {
  for (std::string_view k : kKeywords) {
    if (k == upperWord) return true;
  }
  return false;
}

std::string FirstWord(std::string_view text) {
  const std::vector<std::string> words = Words(text);
  return words.empty() ? std::string() : Upper(words.front());
}

// The text after the first word.
std::string Rest(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  return Trim(text.substr(i));
}

// Splits at white space outside parentheses, so "(24 * 2)" stays one piece.
std::vector<std::string> SplitExpressions(std::string_view text) {
  std::vector<std::string> parts;
  std::string current;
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

class Reader {
 public:
  Reader(Deck& deck, Messages& messages) : deck_(deck), messages_(messages) {}

  void Line(int number, std::string_view raw) {
    if (raw.size() > kMaxLineLength) {
      messages_.Error(number, "line is longer than " + std::to_string(kMaxLineLength) + " characters");
      return;
    }
    const std::string text = Trim(raw);
    if (text.empty() || text.front() == '*') return;

    if (block_ == Block::kUnit) {
      if (!IsKeyword(FirstWord(text))) return;
      block_ = Block::kNone;
    }
    if (block_ == Block::kConstants || block_ == Block::kEquations) {
      if (text.find('=') != std::string::npos) {
        Define(number, text);
        return;
      }
      CloseBlock(number);
    }
    Statement(number, text);
  }

  void Finish(int lastLine) {
    if (block_ == Block::kConstants || block_ == Block::kEquations) CloseBlock(lastLine);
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
      // A UNIT block runs up to the next line that starts with one of our
      // keywords; its parameter and input lines mean nothing here.
      messages_.Note(number, "UNIT " + rest + " ignored by this engine");
      block_ = Block::kUnit;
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
    if (!count) {
      messages_.Error(number, keyword + " needs a count of lines");
      remaining_ = -1;  // read on while lines look like definitions
    } else {
      remaining_ = *count;
    }
    if (remaining_ == 0) block_ = Block::kNone;
  }

  void CloseBlock(int number) {
    if (remaining_ > 0) {
      messages_.Error(number, blockName_ + " on line " + std::to_string(blockLine_) + " expects " +
                                  std::to_string(remaining_) + " more line(s) of name = expression");
    }
    block_ = Block::kNone;
    remaining_ = 0;
  }

  void Define(int number, const std::string& text) {
    const std::size_t eq = text.find('=');
    Definition d{number, Upper(Trim(std::string_view(text).substr(0, eq))),
                 Trim(std::string_view(text).substr(eq + 1))};
    if (!IsValidName(d.name)) {
      messages_.Error(number, "\"" + d.name + "\" is not a valid name (letters, digits and _, a letter first)");
    } else if (d.expression.empty()) {
      messages_.Error(number, d.name + " has no expression");
    } else {
      (block_ == Block::kConstants ? deck_.constants : deck_.equations).push_back(std::move(d));
    }
    if (remaining_ > 0 && --remaining_ == 0) block_ = Block::kNone;
  }

  void Assign(int number, const std::string& rest) {
    std::string file;
    std::string unit;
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

  Deck& deck_;
  Messages& messages_;
  Block block_ = Block::kNone;
  std::string blockName_;
  int blockLine_ = 0;
  long remaining_ = 0;
};

}  // namespace

Deck ReadDeck(std::istream& in, Messages& messages) {
  Deck deck;
  Reader reader(deck, messages);
  std::string line;
  int number = 0;
  while (!deck.ended && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    deck.lines.push_back(line);
    reader.Line(++number, line);
  }
  reader.Finish(number);
  if (!deck.ended) messages.Error(number, "the deck has no END line");
  return deck;
}

}  // namespace velmoran::engine
