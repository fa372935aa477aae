/*
 * Lets named settings be changed from text, one NAME=VALUE at a time or as a list. A table built
 * once pairs each offered name with a setter. The setter parses and checks the text, then writes
 * one field of Settings through a function that returns a reference to that field.
 * SetSettingsField runs a setter on a copy and keeps the copy only when the value is accepted.
 * SetSettingsFields applies a whole list to one copy, so any bad entry leaves every setting as it
 * was.
 */
#include "core/setup/SettingsFields.h"

#include <charconv>
#include <functional>
#include <map>

#include "core/common/TextUtils.h"
#include "core/setup/SetupValues.h"

namespace velmoran {
namespace {

using Setter = std::function<std::optional<Notice>(Settings&, std::string_view)>;

Notice OutOfRange(std::string_view name, std::string_view value) {
  return Notice{"The value " + std::string(value) + " is not valid for " + std::string(name) + ".", kNoticeError, true};
}

// Decimal, or hexadecimal after a 0x or 0X prefix, and the whole text must be used. "0x" alone
// keeps its prefix and fails as decimal at the x. "12a" fails because parsing stops before the a,
// and "" fails too.
std::optional<long long> WholeNumber(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <typename T>
Setter Integer(std::string name, T& (*field)(Settings&), long long low, long long high, long long extra = -1) {
  return [name, field, low, high, extra](Settings& s, std::string_view text) -> std::optional<Notice> {
    const auto value = WholeNumber(text);
    if (!value || ((*value < low || *value > high) && *value != extra)) return OutOfRange(name, text);
    field(s) = static_cast<T>(*value);
    return std::nullopt;
  };
}

// A text of a fixed record: at most 255 characters and no 0x01 byte, which
// would split a link entry when it is read back.
Setter Text(std::string name, std::string& (*field)(Settings&)) {
  return [name, field](Settings& s, std::string_view text) -> std::optional<Notice> {
    // The length counts bytes and is checked first, so an overlong value gets the length message
    // even when it also holds the separator.
    if (text.size() > kMaxText)
      return Notice{"The value for " + name + " is " + std::to_string(text.size()) + " bytes long; at most " +
                        std::to_string(kMaxText) + " fit.",
                    kNoticeError, true};
    // Any value holding the separator is refused as a whole; nothing is written.
    if (text.find(kGlyphSeparator) != std::string_view::npos) return OutOfRange(name, text);
    field(s) = std::string(text);
    return std::nullopt;
  };
}

const std::vector<std::pair<std::string, Setter>>& Fields() {
  // Built on the first call and kept from then on. The order of the entries here is the order
  // SettableFieldNames returns.
  static const std::vector<std::pair<std::string, Setter>> fields = [] {
    std::vector<std::pair<std::string, Setter>> f;
    // The accessor lambdas capture nothing, so they convert to the plain function pointers the
    // setters keep.
    f.emplace_back("Units", Integer<std::int32_t>(
                                "Units", [](Settings & s) -> auto& { return s.General.Units; }, 1, 2));
    f.emplace_back("IncludeHeader",
                   Integer<std::int32_t>(
                       "IncludeHeader", [](Settings & s) -> auto& { return s.General.IncludeHeader; }, 0, 1));
    f.emplace_back(
        "IncludeSimulationCard",
        Integer<std::int32_t>(
            "IncludeSimulationCard", [](Settings & s) -> auto& { return s.General.IncludeSimulationCard; }, 0, 1));
    // 0 stands for the default size, as in a file written elsewhere.
    f.emplace_back("FontSize", Integer<std::int16_t>(
                                   "FontSize", [](Settings & s) -> auto& { return s.General.FontSize; }, kMinFontSize,
                                   kMaxFontSize, 0));
    // With n font names, the index runs from 0 to n - 1.
    f.emplace_back("FontIndex", Integer<std::int16_t>(
                                    "FontIndex", [](Settings & s) -> auto& { return s.General.FontIndex; }, 0,
                                    static_cast<long long>(kSetupFontNames.size()) - 1));
    f.emplace_back("Compile", Text(
                                  "Compile", [](Settings & s) -> auto& { return s.Commands.Compile; }));
    f.emplace_back("Rebuild", Text(
                                  "Rebuild", [](Settings & s) -> auto& { return s.Commands.Rebuild; }));
    f.emplace_back("UserCommand", Text(
                                      "UserCommand", [](Settings & s) -> auto& { return s.Commands.UserCommand; }));
    f.emplace_back("EngineDir", Text(
                                    "EngineDir", [](Settings & s) -> auto& { return s.Paths.EngineDir; }));
    f.emplace_back("KaprinDir", Text(
                                    "KaprinDir", [](Settings & s) -> auto& { return s.Paths.KaprinDir; }));
    f.emplace_back("LombexDir", Text(
                                    "LombexDir", [](Settings & s) -> auto& { return s.Paths.LombexDir; }));
    f.emplace_back("VarnosteDir", Text(
                                      "VarnosteDir", [](Settings & s) -> auto& { return s.Paths.VarnosteDir; }));
    f.emplace_back("QuilDir", Text(
                                  "QuilDir", [](Settings & s) -> auto& { return s.Paths.QuilDir; }));
    f.emplace_back("TablonDir", Text(
                                    "TablonDir", [](Settings & s) -> auto& { return s.Paths.TablonDir; }));
    // The fifth link entry and ButtonCount are always written as the program
    // writes them, so they are not offered.
    static std::string& (*const entries[4])(Settings&) = {
        [](Settings& s) -> std::string& { return s.Paths.ButtonEntries[0]; },
        [](Settings& s) -> std::string& { return s.Paths.ButtonEntries[1]; },
        [](Settings& s) -> std::string& { return s.Paths.ButtonEntries[2]; },
        [](Settings& s) -> std::string& { return s.Paths.ButtonEntries[3]; }};
    static std::string& (*const glyphs[4])(Settings&) = {
        [](Settings& s) -> std::string& { return s.ButtonGlyphFiles[0]; },
        [](Settings& s) -> std::string& { return s.ButtonGlyphFiles[1]; },
        [](Settings& s) -> std::string& { return s.ButtonGlyphFiles[2]; },
        [](Settings& s) -> std::string& { return s.ButtonGlyphFiles[3]; }};
    static std::uint32_t& (*const colours[4])(Settings&) = {
        [](Settings& s) -> std::uint32_t& { return s.Paths.EditorColours[0]; },
        [](Settings& s) -> std::uint32_t& { return s.Paths.EditorColours[1]; },
        [](Settings& s) -> std::uint32_t& { return s.Paths.EditorColours[2]; },
        [](Settings& s) -> std::uint32_t& { return s.Paths.EditorColours[3]; }};
    static std::int32_t& (*const styles[4])(Settings&) = {
        [](Settings& s) -> std::int32_t& { return s.Paths.EditorStyles[0]; },
        [](Settings& s) -> std::int32_t& { return s.Paths.EditorStyles[1]; },
        [](Settings& s) -> std::int32_t& { return s.Paths.EditorStyles[2]; },
        [](Settings& s) -> std::int32_t& { return s.Paths.EditorStyles[3]; }};
    // Names count from 1: ButtonEntry1 sets ButtonEntries[0], and ButtonEntry4 sets
    // ButtonEntries[3].
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      f.emplace_back("ButtonEntry" + n, Text("ButtonEntry" + n, entries[i]));
    }
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      f.emplace_back("ButtonGlyph" + n, Text("ButtonGlyph" + n, glyphs[i]));
    }
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      // Colours run from 0 to 0xFFFFFF (16777215) and may be given in hex, so "0x00FF00" and
      // "65280" set the same value.
      f.emplace_back("EditorColour" + n, Integer<std::uint32_t>("EditorColour" + n, colours[i], 0, 0xFFFFFF));
    }
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      // Styles run from 0 to 3.
      f.emplace_back("EditorStyle" + n, Integer<std::int32_t>("EditorStyle" + n, styles[i], 0, 3));
    }
    return f;
  }();
  return fields;
}

}  // namespace

std::vector<std::string> SettableFieldNames() {
  std::vector<std::string> names;
  // Names come out in table order, with every offered name exactly once.
  for (const auto& [name, setter] : Fields()) names.push_back(name);
  return names;
}

std::optional<Notice> SetSettingsField(Settings& settings, std::string_view name, std::string_view value) {
  for (const auto& [fieldName, setter] : Fields()) {
    // The match is exact and letter case counts, so "units" is an unknown setting.
    if (fieldName != name) continue;
    // The setter writes into a copy, so a rejected value leaves settings untouched.
    Settings changed = settings;
    if (auto notice = setter(changed, value)) return notice;
    settings = std::move(changed);
    return std::nullopt;
  }
  return Notice{"Unknown setting " + std::string(name) + ".", kNoticeError, true};
}

std::optional<Notice> SetSettingsFields(Settings& settings, const std::vector<std::string>& assignments) {
  // One copy serves the whole list, so later assignments build on earlier ones. The first failing
  // entry returns before settings is replaced, so none of the list is applied.
  Settings changed = settings;
  for (const std::string& assignment : assignments) {
    // Splits at the first "=", so a value may itself hold "=". For example, "UserCommand=run a=b"
    // sets UserCommand to "run a=b".
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos) return Notice{"Expected NAME=VALUE, not " + assignment + ".", kNoticeError, true};
    if (auto notice = SetSettingsField(changed, std::string_view(assignment).substr(0, eq),
                                       std::string_view(assignment).substr(eq + 1)))
      return notice;
  }
  settings = std::move(changed);
  return std::nullopt;
}

}  // namespace velmoran
