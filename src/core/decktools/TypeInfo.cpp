/*
 * Reads a unit type's information file. ReadTypeInfo matches on an upper-cased copy of the lines
 * and finds the type line whose second word is the type number. It then follows PARMOD lines, each
 * of which jumps to the section keyed by one parameter's value. From there DefinitionReader reads
 * parameter definitions in three-line groups of name, description and limits, and reads input
 * definitions the same way after the next line holding INP. Any failure sets a notice and
 * keepAsText.
 */
#include "core/decktools/TypeInfo.h"

#include <cstdlib>

#include "core/common/TextUtils.h"

namespace velmoran::decktools {

namespace {

// Only blanks are removed; an all-blank line gives an empty string.
std::string TrimLeft(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// True when a line holds the key not followed by a further digit ("MODE 1-2"
// is no "MODE 1-20").
bool HasKey(const std::string& line, const std::string& key) {
  // Each occurrence is tried in turn, and a key at the very end of the line counts too.
  for (auto at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
    const std::size_t end = at + key.size();
    if (end >= line.size() || line[end] < '0' || line[end] > '9') return true;
  }
  return false;
}

Notice Error(std::string text) { return Notice{std::move(text), kNoticeError, false}; }

// Reads the three-line definitions of `count` items from line `at` on.
class DefinitionReader {
 public:
  DefinitionReader(const std::vector<std::string>& lines, const std::vector<std::string>& upper, int type)
      : lines_(lines), upper_(upper), type_(type) {}

  // False (with the message) when an item is not defined correctly.
  bool Read(std::size_t& at, int count, bool inputs, std::vector<ItemInfo>& out, std::optional<Notice>& notice) {
    // at advances in place, so the caller continues after the last definition read. The items
    // already in out count toward count.
    while (static_cast<int>(out.size()) < count) {
      const int number = static_cast<int>(out.size()) + 1;
      auto fail = [&] {
        notice = Error(std::string(inputs ? "Input " : "Parameter ") + std::to_string(number) + " for type " +
                       std::to_string(type_) + " isn't defined correctly");
        return false;
      };
      if (at >= lines_.size()) return fail();
      // While reading parameters, reaching a line with INP means the parameter section ran short.
      if (!inputs && upper_[at].find("INP") != std::string::npos) return fail();
      bool repeat = false;
      // A REP line makes the next definition stand for every remaining item: with count 5 and two
      // items read, it fills items 3 to 5 with copies.
      if (upper_[at].find("REP") != std::string::npos) {
        repeat = true;
        ++at;
      }
      if (at + 2 >= lines_.size()) return fail();
      const std::optional<std::string> fields = LimitsFields(lines_[at + 2]);
      if (!fields) return fail();
      // The name line is upper-cased and trimmed, the description is left-trimmed and cut to 60
      // characters, and the limits line becomes directive fields.
      ItemInfo item{TrimSpaces(upper_[at]), TrimLeft(lines_[at + 1]).substr(0, 60), *fields};
      at += 3;
      if (repeat) {
        out.resize(static_cast<std::size_t>(count), item);
      } else {
        out.push_back(std::move(item));
      }
    }
    return true;
  }

 private:
  const std::vector<std::string>& lines_;
  const std::vector<std::string>& upper_;
  int type_;
};

}  // namespace

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    // Only blanks separate words, so tabs stay inside them.
    const auto start = line.find_first_not_of(' ', i);
    if (start == std::string_view::npos) break;
    const auto end = std::min(line.find(' ', start), line.size());
    words.emplace_back(line.substr(start, end - start));
    i = end;
  }
  return words;
}

int WordInteger(const std::vector<std::string>& words, std::size_t index) {
  if (index >= words.size()) return 0;
  const std::string& word = words[index];
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  // Trailing characters ("12a") or a value beyond ±1e9 give 0, the same as a missing word.
  if (end == word.c_str() || *end != '\0' || value > 1000000000L || value < -1000000000L) return 0;
  return static_cast<int>(value);
}

std::optional<std::string> LimitsFields(std::string_view line) {
  const std::vector<std::string> words = Words(line);
  if (!words.empty() && (words[0] == "none" || words[0] == "None" || words[0] == "NONE")) {
    if (words.size() < 3) return std::nullopt;
    // "none 0 100" gives "|||0|1|0|100|".
    return "|||0|1|" + words[1] + "|" + words[2] + "|";
  }
  if (words.size() < 6) return std::nullopt;
  std::string fields = "|";
  // Only the first six words are used; any more are ignored.
  for (std::size_t i = 0; i < 6; ++i) fields += words[i] + "|";
  return fields;
}

TypeInfo ReadTypeInfo(const std::vector<std::string>& fileLines, int type, int parameterCount, int inputCount,
                      const std::function<int(int)>& modeValue) {
  TypeInfo info;
  std::vector<std::string> upper;
  upper.reserve(fileLines.size());
  for (const std::string& line : fileLines) upper.push_back(UpperText(line));

  std::size_t at = 0;
  while (at < upper.size() && WordInteger(Words(upper[at]), 1) != type) ++at;
  if (at >= upper.size() || Words(upper[at]).size() < 2) {
    info.notice = Error("Type " + std::to_string(type) + " can not be found");
    info.keepAsText = true;
    return info;
  }
  // The description keeps the file's own letter case.
  info.description = TrimSpaces(fileLines[at]);
  ++at;

  // Mode sections: each PARMOD line picks the section named by a parameter's
  // value; sections may nest.
  while (at < upper.size() && upper[at].find("PARMOD") != std::string::npos) {
    const int parameter = WordInteger(Words(upper[at]), 1);
    if (parameter < 1 || parameter > parameterCount) {
      info.notice = Error("Incorrect number of parameters");
      info.keepAsText = true;
      return info;
    }
    const int mode = modeValue(parameter);
    // With ZERO in the line the key depends on sign: a value above 0 picks POS, and 0 or less
    // picks NEG. Otherwise parameter 2 with value 3 looks for "MODE 2-3".
    const std::string key = upper[at].find("ZERO") != std::string::npos
                                ? "MODE " + std::to_string(parameter) + (mode > 0 ? " POS" : " NEG")
                                : "MODE " + std::to_string(parameter) + "-" + std::to_string(mode);
    std::size_t found = at + 1;
    while (found < upper.size() && !HasKey(upper[found], key)) ++found;
    if (found >= upper.size()) {
      info.notice = Error("  Error in Type " + std::to_string(type) + " ! " + key + " can not be found");
      info.keepAsText = true;
      return info;
    }
    // Reading goes on after the matching key line, where a further PARMOD nests another selection.
    at = found + 1;
  }

  DefinitionReader reader(fileLines, upper, type);
  if (!reader.Read(at, parameterCount, false, info.parameters, info.notice)) {
    info.keepAsText = true;
    return info;
  }
  if (inputCount > 0) {
    while (at < upper.size() && upper[at].find("INP") == std::string::npos) ++at;
    if (at < upper.size()) ++at;
    if (!reader.Read(at, inputCount, true, info.inputs, info.notice)) {
      info.keepAsText = true;
      return info;
    }
  }
  return info;
}

}  // namespace velmoran::decktools
