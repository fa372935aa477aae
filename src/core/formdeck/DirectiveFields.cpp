/*
 * Turns the text of form-deck directive fields, and of the deck lines they are bound to, into
 * typed values: colours, integers, tab lengths in pixels, font items, style and alignment words,
 * number formats, application links, bound-line shapes and picture arguments. Each reader works on
 * one field's text and returns nothing, or an unshaped default, when the text does not fit. The
 * caller decides what to do with that. ReadInteger sits under colour parts, font sizes and ASSIGN
 * units, and ReadColour also decides FONT items, so changing either one changes several readers.
 */
#include "core/formdeck/DirectiveFields.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

// A colour name with its value. ReadColour compares the name with the upper-cased, trimmed text.
struct NamedColour {
  const char* name;
  Colour colour;
};

// The names ReadColour tries before the RGB(...) form. DEF gives the same white as WHITE.
constexpr std::array<NamedColour, 14> kColours{{
    {"BLACK", {0, 0, 0}},
    {"RED", {255, 0, 0}},
    {"BLUE", {0, 0, 255}},
    {"GREEN", {0, 128, 0}},
    {"GRAY", {128, 128, 128}},
    {"PURPLE", {128, 0, 128}},
    {"AQUA", {0, 255, 255}},
    {"YELLOW", {255, 255, 0}},
    {"SILVER", {192, 192, 192}},
    {"NAVY", {0, 0, 128}},
    {"FUCHSIA", {255, 0, 255}},
    {"LIME", {0, 255, 0}},
    {"WHITE", {255, 255, 255}},
    {"DEF", {255, 255, 255}},
}};

// Largest tab stop kept, so that a silly length cannot overflow the layout.
constexpr double kMaxTab = 100000;

// One component of RGB(r,g,b) must read as an integer from 0 to 255. An empty part, "256" or "-1"
// gives nothing, and so does the whole colour.
std::optional<std::uint8_t> ReadColourPart(std::string_view text) {
  const std::optional<int> value = ReadInteger(text);
  if (!value || *value < 0 || *value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

// The words of a text, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
  // Only spaces separate words, not tabs. A text of nothing but blanks gives no words.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    // This skips the empty run left when the text ends in blanks.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// This is a substring test, not a whole-word match. "BOLDER" contains "BOLD" and "LEFTOVER"
// contains "LEFT", and the style, align and option readers below accept such words too.
bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

bool IsAlignWord(std::string_view upperWord) {
  return upperWord == "LEFT" || upperWord == "CENTER" || upperWord == "RIGHT";
}

// Any word other than LEFT or RIGHT gives centre. Where an unknown word must not count as CENTER,
// callers check IsAlignWord first.
TextAlign AlignOf(std::string_view upperWord) {
  if (upperWord == "LEFT") return TextAlign::kLeft;
  if (upperWord == "RIGHT") return TextAlign::kRight;
  return TextAlign::kCenter;
}

}  // namespace

// The first comma is searched from index 4, just past "RGB(", and the ")" must be the last
// character. "rgb( 10, 20,30 )" upper-cases to "RGB( 10, 20,30 )", and its parts " 10", " 20", "30
// " are trimmed by ReadInteger to {10,20,30}. "RGB(1,2,3)X" and "RGB (1,2,3)" give nothing. With a
// fourth number, as in "RGB(1,2,3,4)", the blue part is "3,4", which fails.
std::optional<Colour> ReadColour(std::string_view text) {
  const std::string upper = UpperText(TrimSpaces(text, std::string::npos));
  for (const NamedColour& named : kColours) {
    if (upper == named.name) return named.colour;
  }
  if (!StartsWith(upper, "RGB(")) return std::nullopt;
  const std::size_t first = upper.find(',', 4);
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = upper.find(',', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::size_t close = upper.find(')', second + 1);
  if (close == std::string::npos || close + 1 != upper.size()) return std::nullopt;
  const std::string_view all(upper);
  const auto red = ReadColourPart(all.substr(4, first - 4));
  const auto green = ReadColourPart(all.substr(first + 1, second - first - 1));
  const auto blue = ReadColourPart(all.substr(second + 1, close - second - 1));
  if (!red || !green || !blue) return std::nullopt;
  return Colour{*red, *green, *blue};
}

// The value builds up in a long long and stops as soon as it passes 2147483648, so a long run of
// digits cannot overflow. 2147483648 itself gets through only so that "-2147483648" can be
// negated. A positive 2147483648 is refused at the final range check. A lone sign, an empty text
// or a blank between digits gives nothing.
std::optional<int> ReadInteger(std::string_view text) {
  const std::string t = TrimSpaces(text, std::string::npos);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return std::nullopt;
  long long value = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
    value = value * 10 + (t[i] - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

// The number is the leading run of characters from "-0123456789.". Whatever follows, trimmed and
// upper-cased, is the unit. A unit starting with DEF returns kTabDefault before any number is
// needed, so "DEF" alone works. CM is tested before IN, and each is found anywhere in the unit.
// Any other unit counts as pixels. So "2.54 cm" gives 96 and "1 inch" gives 96.
std::optional<int> ReadTabLength(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  std::size_t end = start;
  while (end < text.size() && std::string_view("-0123456789.").find(text[end]) != std::string_view::npos) ++end;
  const std::string unit = UpperText(TrimSpaces(text.substr(end), std::string::npos));
  if (StartsWith(unit, "DEF")) return kTabDefault;
  const std::optional<double> number = ReadNumber(text.substr(start, end - start));
  if (!number) return std::nullopt;
  double pixels = *number;
  if (Contains(unit, "CM")) {
    pixels = pixels * 96 / 2.54;
  } else if (Contains(unit, "IN")) {
    pixels = pixels * 96;
  }
  // Values are clamped to ±kMaxTab before the cast, so the int conversion cannot overflow.
  // nearbyint then rounds in the current rounding mode.
  if (pixels > kMaxTab) pixels = kMaxTab;
  if (pixels < -kMaxTab) pixels = -kMaxTab;
  return static_cast<int>(std::nearbyint(pixels));
}

// Items are split at blanks, but a quoted run stays one item. An unclosed quote runs to the end,
// and "" gives an empty item, which is skipped. An item that starts with a digit sets the size
// from its first four digits at most: "12PT" gives 12 and "123456" gives 1234. A size of 0 is
// ignored. Later items of the same kind overwrite earlier ones.
FontItems ReadFontItems(std::string_view argument) {
  FontItems items;
  std::size_t i = 0;
  while (i < argument.size()) {
    if (argument[i] == ' ') {
      ++i;
      continue;
    }
    std::string_view item;
    if (argument[i] == '"') {
      const std::size_t close = argument.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? argument.size() : close;
      item = argument.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      const std::size_t blank = argument.find(' ', i);
      const std::size_t end = blank == std::string_view::npos ? argument.size() : blank;
      item = argument.substr(i, end - i);
      i = end;
    }
    if (item.empty()) continue;
    if (item[0] >= '0' && item[0] <= '9') {
      std::size_t digits = 0;
      while (digits < item.size() && digits < 4 && item[digits] >= '0' && item[digits] <= '9') ++digits;
      const std::optional<int> size = ReadInteger(item.substr(0, digits));
      if (size && *size > 0) items.size = *size;
    } else if (const auto colour = ReadColour(item)) {
      items.colour = *colour;
    } else if (Contains(item, "BOLD") || Contains(item, "ITALIC") || Contains(item, "UNDERLINE") ||
               Contains(item, "NONE")) {
      // styles come from STYLE directives only
    } else {
      items.name = CutText(item, 30);
    }
  }
  return items;
}

// Each flag is set by the word's presence anywhere in the argument. NONE then resets all three,
// whatever else appears, so "BOLD NONE" gives a plain style.
FontStyle ReadStyleWords(std::string_view argument) {
  FontStyle style;
  style.bold = Contains(argument, "BOLD");
  style.italic = Contains(argument, "ITALIC");
  style.underline = Contains(argument, "UNDERLINE");
  if (Contains(argument, "NONE")) style = FontStyle{};
  return style;
}

// RIGHT wins when RIGHT and CENTER both appear.
TextAlign ReadAlignWord(std::string_view argument) {
  if (Contains(argument, "RIGHT")) return TextAlign::kRight;
  if (Contains(argument, "CENTER")) return TextAlign::kCenter;
  return TextAlign::kLeft;
}

// "1.5E3" gives exponent form with 4 digits. "100" gives fixed with 0 decimals. "100.250" gives 3
// decimals: every character after the point counts, up to 30.
NumberFormat FormatFromMaximum(std::string_view field) {
  const std::string text = TrimSpaces(field, std::string::npos);
  if (text.find_first_of("eE") != std::string::npos) return NumberFormat{false, 4};
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return NumberFormat{true, 0};
  return NumberFormat{true, static_cast<std::int16_t>(std::min<std::size_t>(text.size() - point - 1, 30))};
}

// The digit just after "APPLINK", 1 to 4, sets the kind. Without such a digit, a backslash before
// the first bar starts a bitmap name that ends at the bar. The target is the trimmed text after
// the first bar, or the whole trimmed field when there is no bar. "APPLINK2|calc" gives kind 2 and
// target "calc". "APPLINK \pic.bmp|run" gives bitmap "pic.bmp" and target "run".
std::optional<AppLink> ReadAppLinkField(std::string_view field) {
  const std::string trimmed = TrimSpaces(field, std::string::npos);
  if (!StartsWith(UpperText(trimmed), "APPLINK")) return std::nullopt;
  AppLink link;
  const char kindChar = trimmed.size() > 7 ? trimmed[7] : '\0';
  const std::size_t bar = trimmed.find('|');
  if (kindChar >= '1' && kindChar <= '4') {
    link.kind = kindChar - '0';
  } else {
    const std::size_t slash = trimmed.find('\\');
    if (slash != std::string::npos && (bar == std::string::npos || slash < bar)) {
      const std::size_t end = bar == std::string::npos ? trimmed.size() : bar;
      link.bitmap = TrimSpaces(std::string_view(trimmed).substr(slash + 1, end - slash - 1));
    }
  }
  link.target = bar == std::string::npos ? trimmed : TrimSpaces(std::string_view(trimmed).substr(bar + 1));
  return link;
}

// The text and number are always kept, and the shape is set only when parsing succeeds. Any
// failure returns an unshaped line. A line that starts like ASSIGN never falls through to the name
// = value test, so "ASSIGN x=1" stays unshaped.
BoundLine ReadBoundLine(std::string_view text, int number) {
  BoundLine bound;
  bound.text = std::string(text);
  bound.number = number;
  const bool assign =
      UpperText(text.substr(0, 6)) == "ASSIGN" && (text.size() == 6 || text[6] == ' ' || text[6] == '"');
  if (assign) {
    std::size_t i = 6;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string_view rest;
    if (i < text.size() && text[i] == '"') {
      const std::size_t close = text.find('"', i + 1);
      // An unclosed quote leaves the line unshaped.
      if (close == std::string_view::npos) return bound;
      bound.file = std::string(text.substr(i + 1, close - i - 1));
      bound.quoted = true;
      rest = text.substr(close + 1);
    } else {
      const std::size_t blank = text.find(' ', i);
      const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
      bound.file = std::string(text.substr(i, end - i));
      rest = text.substr(end);
    }
    const std::optional<int> unit = ReadInteger(rest);
    // ReadInteger must take the whole rest. "ASSIGN in.dat 5" gives file in.dat and unit 5, but
    // "ASSIGN in.dat 5 x" does not. A bare "ASSIGN" or `ASSIGN "" 5` has an empty file and stays
    // unshaped.
    if (bound.file.empty() || !unit) return bound;
    bound.unit = *unit;
    bound.shape = BoundLine::Shape::kAssign;
    return bound;
  }
  const std::size_t equals = text.find('=');
  // The split is at the first "=". The name is kept untrimmed so the line can be written back with
  // the name as it stood, and only the value is trimmed. Blanks alone before the "=" do not make a
  // name.
  if (equals == std::string_view::npos || TrimSpaces(text.substr(0, equals)).empty()) return bound;
  bound.name = std::string(text.substr(0, equals));
  bound.value = TrimSpaces(text.substr(equals + 1), std::string::npos);
  bound.shape = BoundLine::Shape::kNameValue;
  return bound;
}

// An unquoted argument gives its first word as the file. An empty argument gives an empty,
// non-text file rather than nothing.
std::optional<PictureArgument> ReadPictureArgument(std::string_view argument) {
  std::size_t start = 0;
  while (start < argument.size() && argument[start] == ' ') ++start;
  PictureArgument picture;
  if (start < argument.size() && argument[start] == '"') {
    const std::size_t close = argument.find('"', start + 1);
    if (close == std::string_view::npos) return std::nullopt;
    picture.isText = true;
    picture.textOrFile = std::string(argument.substr(start + 1, close - start - 1));
    picture.options = TrimSpaces(argument.substr(close + 1), std::string::npos);
    return picture;
  }
  const std::size_t blank = argument.find(' ', start);
  const std::size_t end = blank == std::string_view::npos ? argument.size() : blank;
  picture.textOrFile = std::string(argument.substr(start, end - start));
  picture.options = TrimSpaces(argument.substr(end), std::string::npos);
  return picture;
}

// For a plain picture only the last word counts, and only LEFT or RIGHT; the default stays centre.
// For an application link the pattern is an optional leading align word, a target word, then one
// more word, and words past that are ignored. "RIGHT calc.exe arg" gives align right and target
// "calc.exe arg". "calc.exe LEFT" gives target "calc.exe" and align left. The target keeps its own
// case.
PictureOptions ReadPictureOptions(std::string_view options, bool appLink) {
  PictureOptions result;
  const std::vector<std::string_view> words = Words(options);
  if (words.empty()) return result;
  if (!appLink) {
    const std::string last = UpperText(words.back());
    if (last == "LEFT" || last == "RIGHT") result.align = AlignOf(last);
    return result;
  }
  std::size_t next = 0;
  bool aligned = false;
  if (IsAlignWord(UpperText(words[0]))) {
    result.align = AlignOf(UpperText(words[0]));
    aligned = true;
    next = 1;
  }
  if (next < words.size()) result.target = std::string(words[next++]);
  if (next < words.size()) {
    const std::string upper = UpperText(words[next]);
    // A second word containing LEFT, CENTER or RIGHT is never joined to the target. It sets the
    // alignment only when it is exactly LEFT or RIGHT and no leading word has already aligned.
    if (!Contains(upper, "LEFT") && !Contains(upper, "CENTER") && !Contains(upper, "RIGHT")) {
      result.target += ' ';
      result.target += words[next];
    } else if (!aligned && (upper == "LEFT" || upper == "RIGHT")) {
      result.align = AlignOf(upper);
    }
  }
  return result;
}

}  // namespace velmoran
