/*
 * Turns a plain deck's lines into a DeckModel and notices. DeckReader walks the lines with one
 * cursor and chooses by each line's first three letters. UNIT lines of text-kept types, SIMULATION
 * and ASSIGN lines and ordinary lines go to the model as they stand; other units are expanded with
 * their PARAMETERS, INPUTS, DERIVATIVES and TRACE statements; EQU, EQN and CON blocks are copied
 * and also become named constants. Each unit loads its type information only after the whole deck
 * is read, because a PARMOD choice may name a constant defined further down. ItemLines and
 * SelectItems then work on the loaded units.
 */
#include "core/decktools/MakeDeck.h"
#include "core/common/Messages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"
#include "core/decktools/TypeInfo.h"

namespace velmoran::decktools {

// Names compare case-blind. The first use comes back as given and each repeat gets the next
// number: "A", "a", "A" give "A", "a2", "A3".
std::string NameCounter::Next(const std::string& name) {
  const std::string upper = UpperText(name);
  for (auto& [seen, count] : seen_) {
    if (seen == upper) return name + std::to_string(++count);
  }
  seen_.emplace_back(upper, 1);
  return name;
}

// Looks the number up in a fixed list of sixteen types. Any other number, including 0 from an
// unreadable word, is expanded.
bool TypeKeptAsText(int type) {
  static constexpr std::array<int, 16> kTypes{9, 14, 15, 17, 19, 24, 25, 26, 27, 28, 29, 40, 41, 55, 56, 65};
  return std::find(kTypes.begin(), kTypes.end(), type) != kTypes.end();
}

std::string TypeInfoPath(std::string_view infoDir, int type) {
  return JoinPath(infoDir, "TYPE" + std::to_string(type) + ".INF");
}

namespace {

// Plain substring search, so only the listed spellings match ("sIm" does not), and a word inside a
// longer one counts as well.
bool ContainsAny(const std::string& line, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return line.find(w) != std::string::npos; });
}

// Lines shorter than three characters give a shorter head, which matches none of the statement
// heads.
std::string First3(const std::string& line) { return UpperText(std::string_view(line).substr(0, 3)); }

class DeckReader {
 public:
  DeckReader(const std::vector<std::string>& lines, std::string_view infoDir, MakeDeckResult& result)
      : lines_(lines), infoDir_(infoDir), result_(result), model_(result.model) {}

  void Read() {
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      const std::string head = First3(line);
      if (head == "UNI") {
        // Word 3 of the UNIT line is the type number. A text-kept unit gets a blank separator
        // line, and only its UNIT line is copied here; the statements under it then go through the
        // later branches one line at a time.
        if (TypeKeptAsText(WordInteger(Words(line), 3))) {
          model_.text.emplace_back("  ");
          model_.text.push_back(line);
          ++at_;
        } else {
          ReadUnit();
        }
      } else if (head == "EQU" || head == "EQN" || head == "CON") {
        ReadBlock();
      } else {
        // The SIM test comes first, so a line holding both SIM and ASS counts as simulation. Any
        // other line containing END in these spellings, such as one with "APPEND", is dropped.
        if (ContainsAny(line, {"SIM", "Sim", "sim"})) {
          RememberSimulation(line);
        } else if (ContainsAny(line, {"ASS", "Ass", "ass"})) {
          model_.assigns.push_back(line);
        } else if (!ContainsAny(line, {"END", "end", "End"})) {
          model_.text.push_back(line);
        }
        ++at_;
      }
    }
    // Type information asks for constants by name: read it once every
    // constant of the deck is known.
    for (UnitRecord& unit : model_.units) LoadTypeInfo(unit);
  }

 private:
  // The last SIMULATION line is remembered. A comment that only mentions the
  // word never takes the place of the statement: it stays with the text then,
  // so that the form deck keeps its run time and loses no line.
  void RememberSimulation(const std::string& line) {
    const bool comment = StartsWith(line, "*");
    if (comment && simulationIsStatement_) {
      model_.text.push_back(line);
      return;
    }
    // A comment remembered earlier is not lost when it is replaced. For example, "* sim note"
    // followed by "SIMULATION 0 10 1" moves the comment into the text and keeps the statement.
    if (!model_.simulationLine.empty() && !simulationIsStatement_) model_.text.push_back(model_.simulationLine);
    model_.simulationLine = line;
    simulationIsStatement_ = !comment;
  }

  // True only for a line that exists, so the comment loops stop at the end of the deck.
  bool IsComment(std::size_t i) const { return i < lines_.size() && StartsWith(lines_[i], "*"); }

  void ReadBlock() {
    model_.text.push_back(lines_[at_]);
    // Word 1 of the heading is the entry count. A count of zero, or one that is no integer, reads
    // no entries, but trailing comments are still taken.
    const int count = WordInteger(Words(lines_[at_]), 1);
    ++at_;
    for (int entry = 0; entry < count && at_ < lines_.size(); ++entry) {
      while (IsComment(at_)) model_.text.push_back(lines_[at_++]);
      if (at_ >= lines_.size()) break;
      const std::string& line = lines_[at_++];
      model_.text.push_back(line);
      const auto equals = line.find('=');
      Constant constant;
      // Without an '=', substr up to npos keeps the whole line as the name, and the expression
      // stays empty.
      constant.baseName = TrimSpaces(std::string_view(line).substr(0, equals));
      // Numbered names keep repeated constants apart, while baseName keeps the written form for
      // ModeValue's lookups.
      constant.name = names_.Next(constant.baseName);
      constant.expression = equals == std::string::npos ? std::string() : TrimSpaces(line.substr(equals + 1));
      model_.constants.push_back(std::move(constant));
    }
    while (IsComment(at_)) model_.text.push_back(lines_[at_++]);
    // The "*|*" line marks the end of each block in the text.
    model_.text.emplace_back("*|*");
  }

  // Reads the values of one statement: value lines until `count` values are
  // collected, comments skipped. Returns false when a line holds more values
  // than the statement counts.
  bool ReadValues(int count, std::vector<std::string>& values, std::vector<std::string>& raw) {
    int collected = 0;
    while (collected < count && at_ < lines_.size()) {
      const std::string& line = lines_[at_++];
      raw.push_back(line);
      if (StartsWith(line, "*")) continue;
      // Every word of a line is taken, even past count. With count 3, the lines "1 2" and "3 4"
      // collect four values and return false. A deck that ends early returns true with fewer
      // values.
      for (std::string& word : Words(line)) {
        values.push_back(std::move(word));
        ++collected;
      }
    }
    return collected <= count;
  }

  void ReadUnit() {
    UnitRecord unit;
    const std::string& unitLine = lines_[at_++];
    unit.unitLine = UpperText(unitLine);
    const std::vector<std::string> words = Words(unitLine);
    unit.unitNumber = WordInteger(words, 1);
    unit.typeNumber = WordInteger(words, 3);
    bool parametersOk = true;
    bool inputsOk = true;
    std::vector<std::string> values;
    std::vector<std::string> connections;
    std::vector<std::string> initials;
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      const std::string head = First3(line);
      // A negative count reads as zero. Repeated statements of one kind add to the same totals and
      // lists.
      const int count = std::max(0, WordInteger(Words(line), 1));
      if (head == "PAR") {
        unit.rawLines.push_back(lines_[at_++]);
        unit.parameterCount += count;
        // ReadValues runs before the &&, so the values are consumed even after an earlier failure,
        // and once a failure occurs the flag stays false.
        parametersOk = ReadValues(count, values, unit.rawLines) && parametersOk;
      } else if (head == "INP") {
        unit.rawLines.push_back(lines_[at_++]);
        unit.inputCount += count;
        // An INPUTS statement holds two value lists in turn: count connections, then count initial
        // values.
        inputsOk = ReadValues(count, connections, unit.rawLines) && inputsOk;
        inputsOk = ReadValues(count, initials, unit.rawLines) && inputsOk;
      } else if (head == "DER") {
        unit.rawLines.push_back(lines_[at_++]);
        unit.derivativeCount += count;
        ReadValues(count, unit.derivatives, unit.rawLines);
      } else if (head == "TRA") {
        unit.trailingLine = line;
        unit.rawLines.push_back(lines_[at_++]);
      } else {
        break;
      }
    }
    for (std::string& value : values) unit.parameters.push_back(UnitItem{std::move(value), "", false, false});
    // Connections pair with initial values by position; an input without an initial value gets an
    // empty one.
    for (std::size_t i = 0; i < connections.size(); ++i)
      unit.inputs.push_back(UnitItem{connections[i], i < initials.size() ? initials[i] : std::string(), false, false});

    auto numberError = [&](const char* what) {
      result_.notices.push_back(Notice{std::string(" The ") + what + " number for unit " +
                                           std::to_string(unit.unitNumber) + " is not defined correctly",
                                       kNoticeError, false});
      // A miscounted unit is flagged kept as text, so LoadTypeInfo skips it.
      unit.keptAsText = true;
    };
    if (!parametersOk) numberError("parameters");
    if (!inputsOk) numberError("inputs");
    // The upper-cased UNIT line serves as the description until type information supplies one.
    unit.description = unit.unitLine;
    model_.units.push_back(std::move(unit));
  }

  // The integer value of parameter p for a mode selection: the number, or
  // the value of the deck constant it names.
  int ModeValue(const UnitRecord& unit, int parameter) const {
    const std::size_t index = static_cast<std::size_t>(parameter - 1);
    if (index >= unit.parameters.size()) return 0;
    const std::string& value = unit.parameters[index].value;
    std::optional<double> number = ReadNumber(value);
    // A name is matched case-blind against the constants' written names, and the first match is
    // used. That constant's expression goes through ReadNumber, and an unreadable one ends as 0
    // below.
    if (!number) {
      for (const Constant& constant : model_.constants) {
        if (SameTextUpper(constant.baseName, value)) {
          number = ReadNumber(constant.expression);
          break;
        }
      }
    }
    // Out-of-range values give 0, which keeps the cast within int; 2.6 rounds to 3.
    if (!number || !std::isfinite(*number) || std::fabs(*number) > 1e9) return 0;
    return static_cast<int>(std::lround(*number));
  }

  void LoadTypeInfo(UnitRecord& unit) {
    if (unit.keptAsText) return;
    const std::string path = TypeInfoPath(infoDir_, unit.typeNumber);
    const std::optional<std::string> found = FindPathAnyCase(path);
    const std::optional<std::vector<std::string>> fileLines = found ? ReadTextLines(*found) : std::nullopt;
    if (!fileLines) {
      // Code 2 means no file matches the path in any case; code 5 means a file was found but could
      // not be read. The unit is not marked kept as text, but with no item information none of its
      // items becomes selectable.
      const int code = found ? 5 : 2;
      result_.notices.push_back(Notice{
          "Error " + std::to_string(code) + " was encountered while trying to open file " + path, kNoticeError, true});
      unit.description = unit.unitLine + " - NO DATA AVAILABLE";
      return;
    }
    TypeInfo info = ReadTypeInfo(*fileLines, unit.typeNumber, unit.parameterCount, unit.inputCount,
                                 [&](int p) { return ModeValue(unit, p); });
    if (info.notice) result_.notices.push_back(*info.notice);
    if (!info.description.empty()) unit.description = info.description;
    if (info.keepAsText) {
      unit.keptAsText = true;
      return;
    }
    unit.parameterInfo = std::move(info.parameters);
    unit.inputInfo = std::move(info.inputs);
    for (std::size_t i = 0; i < unit.parameters.size(); ++i) {
      UnitItem& item = unit.parameters[i];
      // A parameter can become a form input only when its type defines it and its value reads as a
      // number rather than a constant name.
      item.selectable = i < unit.parameterInfo.size() && ReadNumber(item.value).has_value();
    }
    for (std::size_t i = 0; i < unit.inputs.size(); ++i) {
      UnitItem& item = unit.inputs[i];
      // An input qualifies when its connection ends in ",0" other than "-1,0", its type defines
      // it, and its initial value reads as a number.
      const bool constant = item.value.size() >= 2 && item.value.ends_with(",0") && item.value != "-1,0";
      item.selectable = i < unit.inputInfo.size() && constant && ReadNumber(item.initial).has_value();
    }
  }

  // Refers to the caller's vector, which must outlive the reader; MakeDeckFromLines keeps it alive
  // for the whole Read.
  const std::vector<std::string>& lines_;
  std::string infoDir_;
  MakeDeckResult& result_;
  DeckModel& model_;
  NameCounter names_;
  // The one cursor shared by Read and its helpers. Each helper leaves it on the first line it did
  // not consume.
  std::size_t at_ = 0;
  bool simulationIsStatement_ = false;
};

}  // namespace

MakeDeckResult MakeDeckFromLines(const std::vector<std::string>& lines, std::string_view infoDir) {
  MakeDeckResult result;
  result.opened = true;
  std::vector<std::string> trimmed;
  trimmed.reserve(lines.size());
  // Every line passes through CutText and TrimSpaces once here, so all of the reader's comparisons
  // see the trimmed text.
  for (const std::string& line : lines) trimmed.push_back(TrimSpaces(CutText(line)));
  DeckReader(trimmed, infoDir, result).Read();
  return result;
}

MakeDeckResult MakeDeck(std::string_view deckPath, std::string_view infoDir) {
  const std::optional<std::vector<std::string>> lines = ReadTextLines(deckPath);
  // A deck that cannot be read gives a result holding only the open notice, and no parsing takes
  // place.
  if (!lines) {
    MakeDeckResult result;
    result.notices.push_back(CannotOpenFileNotice(deckPath));
    return result;
  }
  return MakeDeckFromLines(*lines, infoDir);
}

}  // namespace velmoran::decktools

namespace velmoran::decktools {

std::vector<std::string> ItemLines(const UnitRecord& unit, bool inputs) {
  const std::vector<UnitItem>& items = inputs ? unit.inputs : unit.parameters;
  const std::vector<ItemInfo>& info = inputs ? unit.inputInfo : unit.parameterInfo;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Without type information the raw value stands in: the third parameter with value 10 reads
    // "Parameter 3 = 10".
    const std::string description = i < info.size() ? info[i].description
                                                    : std::string(inputs ? "Input " : "Parameter ") +
                                                          std::to_string(i + 1) + " = " + items[i].value;
    lines.push_back((items[i].selectable ? " " : "*") + description);
  }
  return lines;
}

std::vector<int> SelectItems(UnitRecord& unit, bool inputs, const std::vector<int>& positions) {
  std::vector<UnitItem>& items = inputs ? unit.inputs : unit.parameters;
  std::vector<int> refused;
  // Positions outside 1 to size, or on items that cannot be selected, are returned. Repeated
  // positions do no harm, and earlier selections are never cleared.
  for (int position : positions) {
    if (position < 1 || position > static_cast<int>(items.size()) ||
        !items[static_cast<std::size_t>(position - 1)].selectable) {
      refused.push_back(position);
      continue;
    }
    items[static_cast<std::size_t>(position - 1)].selected = true;
  }
  return refused;
}

}  // namespace velmoran::decktools
