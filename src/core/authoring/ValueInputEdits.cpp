/*
 * Finds the equations of the deck's EQUATIONS blocks and reads and writes the value or drop-down
 * directive that follows one. VariableList gives each equation a signed 1-based reference, plus
 * the 0-based index of its directive when one is found past any font and colour lines. The read
 * and write functions take that Variable and use both. ScanFontState reads the level 2 and 3
 * settings of the whole Source, and WriteValueInput compares the dialog's choices with it to
 * decide which font and colour lines to add around the equation. Inserting lines moves later
 * lines, so Variables listed before a write no longer fit the Source after it.
 */
#include "core/authoring/ValueInputEdits.h"

#include <cctype>
#include <cstdlib>

#include "core/common/TextUtils.h"
#include "core/formdeck/DirectiveFields.h"

namespace velmoran::authoring {

namespace {

// The first line after an equation that is not a font or colour line.
std::size_t PastFontLines(const SourceLines& lines, std::size_t index) {
  while (index < lines.size() && IsFontOrColourLine(lines[index])) ++index;
  return index;
}

std::string Unquoted(std::string text) {
  text = TrimSpaces(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

// Only the typed text is upper-cased. current is compared as stored, which for values read by
// ScanFontState is upper case.
bool Differs(const std::string& typed, const std::string& current) { return UpperText(typed) != current; }

std::string FontLine(const FontSet& set) {
  // The font is always quoted, so a font of several words reads back as one word through
  // QuotedWords.
  return "*|<FONT2> \"" + set.font + "\" " + set.size + " " + set.style + " " + set.colour;
}

// The text after a tag found in an upper-cased line, leading blanks removed.
bool After(const std::string& upper, std::string_view tag, std::string& out) {
  const auto at = upper.find(tag);
  if (at == std::string::npos) return false;
  out = TrimLeft(std::string_view(upper).substr(at + tag.size()));
  return true;
}

void ReadFont2(const std::string& argument, FontSet& set) {
  // The argument is upper case, so the style words match as written. A word starting with a digit
  // is the size, a style word is the style, a word ReadColour accepts is the colour, and anything
  // else is the font. Later words of a kind override earlier ones, and a kind with no word keeps
  // its earlier setting: "TIMES" 12 BOLD gives font TIMES, size 12 and style BOLD.
  for (const std::string& word : QuotedWords(argument)) {
    if (word.empty()) continue;
    if (std::isdigit(static_cast<unsigned char>(word.front()))) {
      set.size = word;
    } else if (word == "NONE" || word == "BOLD" || word == "ITALIC" || word == "UNDERLINE") {
      set.style = word;
    } else if (ReadColour(word)) {
      set.colour = word;
    } else {
      set.font = word;
    }
  }
}

}  // namespace

std::vector<Variable> VariableList(const SourceLines& lines, InputKind kind) {
  std::vector<Variable> variables;
  std::size_t i = 0;
  while (i < lines.size()) {
    if (!StartsWith(UpperText(lines[i]), "EQUATIONS ")) {
      ++i;
      continue;
    }
    // EQUATIONS has 9 characters, so the count is read from the blank on; a count of 0, or no
    // count, takes no line.
    const int count = LeadingInteger(std::string_view(lines[i]).substr(9));
    std::size_t j = i + 1;
    for (int taken = 0; taken < count && j < lines.size(); ++j) {
      // Lines starting with "*" after blanks are not counted, directives and font lines among
      // them, so the count covers equations only.
      if (StartsWith(TrimLeft(lines[j]), "*")) continue;
      // taken is raised before the kind checks, so an equation skipped for carrying a keyword or
      // drop-down directive still uses up one of the block's count.
      ++taken;
      const std::string& line = lines[j];
      Variable variable;
      variable.name = TrimSpaces(std::string_view(line).substr(0, line.find('=')));
      const int number = static_cast<int>(j) + 1;
      variable.reference = number;
      const std::size_t next = PastFontLines(lines, j + 1);
      if (next < lines.size()) {
        const std::string& after = lines[next];
        if (kind == InputKind::kValue) {
          // An equation that carries a drop-down or a keyword directive is not offered.
          if (StartsWith(after, "*|<")) continue;
          if (IsValueDirective(after)) {
            variable.reference = -number;
            variable.directiveLine = static_cast<int>(next);
          }
        } else if (IsDropDownDirective(after)) {
          variable.reference = -number;
          variable.directiveLine = static_cast<int>(next);
        }
      }
      variables.push_back(variable);
    }
    // Scanning resumes after the block, so its lines are not tested for another EQUATIONS header.
    i = j;
  }
  return variables;
}

FontState ScanFontState(const SourceLines& lines) {
  FontState state;
  for (const std::string& line : lines) {
    const std::string upper = UpperText(line);
    std::string rest;
    // Levels 2 and 3 are two separate chains, so one line can set one setting of each. Every line
    // of the Source is read, and a later line overrides an earlier one.
    if (After(upper, "*|<FONT2>", rest)) {
      ReadFont2(rest, state.set2);
    } else if (After(upper, "*|<SIZE2>", rest)) {
      state.set2.size = rest;
    } else if (After(upper, "*|<STYLE2>", rest)) {
      state.set2.style = rest;
    } else if (After(upper, "*|<COLOR2>", rest)) {
      state.set2.colour = rest;
    } else if (After(upper, "*|<TAB2>", rest)) {
      state.tab = rest;
    }
    if (After(upper, "*|<FONT3>", rest)) {
      const auto blank = rest.find_last_of(' ');
      // A trailing number after a blank is the size and the rest is the font. A bare number is
      // only a size and empties the font. Quotes around the font are kept here.
      if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back())) && blank != std::string::npos) {
        state.set3.size = rest.substr(blank + 1);
        rest = TrimSpaces(rest.substr(0, blank));
      } else if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back()))) {
        state.set3.size = rest;
        rest.clear();
      }
      state.set3.font = rest;
    } else if (After(upper, "*|<SIZE3>", rest)) {
      state.set3.size = rest;
    } else if (After(upper, "*|<STYLE3>", rest)) {
      state.set3.style = rest;
    } else if (After(upper, "*|<COLOR3>", rest)) {
      state.set3.colour = rest;
    } else if (After(upper, "*|<TAB3>", rest)) {
      state.tab = rest;
    }
  }
  return state;
}

ValueFields ReadValueFields(const SourceLines& lines, const Variable& variable) {
  ValueFields fields;
  if (variable.reference >= 0 || variable.directiveLine < 0 || variable.directiveLine >= static_cast<int>(lines.size()))
    return fields;
  const std::string& line = lines[static_cast<std::size_t>(variable.directiveLine)];
  if (!IsValueDirective(line)) return fields;
  const std::vector<std::string> parts = SplitBars(std::string_view(line).substr(2));
  auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  fields.name = field(0);
  fields.primary = field(1);
  fields.secondary = field(2);
  fields.add = field(3);
  fields.mult = field(4);
  fields.minimum = field(5);
  fields.maximum = field(6);
  fields.help = LeadingInteger(field(7));
  // Whatever follows the help number (an application link) stays as written.
  std::size_t bars = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    // The bar of "*|" is the first, so the ninth bar follows the help number: in
    // *|N|P|S|0|1|0|9|5|LINK, rest is "LINK".
    if (line[at] == '|' && ++bars == 9) {
      fields.rest = line.substr(at + 1);
      break;
    }
  }
  return fields;
}

MissingLimit CheckLimits(const ValueFields& fields) {
  if (TrimSpaces(fields.minimum).empty()) return MissingLimit::kMinimum;
  if (TrimSpaces(fields.maximum).empty()) return MissingLimit::kMaximum;
  return MissingLimit::kNone;
}

std::string ValueDirective(const ValueFields& fields) {
  const std::string add = TrimSpaces(fields.add);
  const std::string mult = TrimSpaces(fields.mult);
  // Empty add and mult are written as 0 and 1. Name, primary and secondary go out as they are, and
  // help is written as a plain number.
  std::string line = "*|" + fields.name + "|" + fields.primary + "|" + fields.secondary + "|" +
                     (add.empty() ? "0" : add) + "|" + (mult.empty() ? "1" : mult) + "|" + TrimSpaces(fields.minimum) +
                     "|" + TrimSpaces(fields.maximum) + "|" + std::to_string(fields.help);
  if (!fields.rest.empty()) line += "|" + fields.rest;
  return line;
}

void WriteValueInput(SourceLines& lines, const FontState& current, const ValueInput& input) {
  const int reference = input.variable.reference;
  if (reference == 0 || std::abs(reference) > static_cast<int>(lines.size())) return;
  auto equation = static_cast<std::size_t>(std::abs(reference) - 1);
  int directive = reference < 0 ? input.variable.directiveLine : -1;
  // A directive must lie after its equation and inside the Source, or nothing is written.
  if (reference < 0 && (directive <= static_cast<int>(equation) || directive >= static_cast<int>(lines.size()))) return;

  const FontSet& typed = input.font2;
  const bool fontDiffers = Differs(typed.font, current.set2.font) || typed.size != current.set2.size ||
                           Differs(typed.style, current.set2.style) || Differs(typed.colour, current.set2.colour);
  const bool colourDiffers = Differs(input.colour3, current.set3.colour);
  // Each insert above the equation moves both the equation and its directive down one, so both
  // indexes are kept in step.
  auto insertBeforeEquation = [&](std::string line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(equation), std::move(line));
    ++equation;
    if (directive >= 0) ++directive;
  };
  if (fontDiffers) insertBeforeEquation(FontLine(typed));
  if (colourDiffers) insertBeforeEquation("*|<COLOR3> " + input.colour3);

  std::size_t position = 0;
  if (directive >= 0) {
    position = static_cast<std::size_t>(directive);
    lines[position] = ValueDirective(input.fields);
  } else {
    // Without a directive, the new one goes straight below the equation, above any font lines that
    // already follow it.
    position = equation + 1;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position), ValueDirective(input.fields));
  }
  // The form takes an input's fonts from the lines above its directive, so
  // the fonts of before come back only after it.
  if (!input.sameFont) {
    // Both restoring lines are inserted at the same index, so the colour line ends above the font
    // line, directly under the directive. With the equation at 5 and both settings changed, the
    // result is font 5, colour 6, equation 7, directive 8, colour 9, font 10. With sameFont, the
    // chosen settings stay in force below.
    const auto after = static_cast<std::ptrdiff_t>(position + 1);
    if (fontDiffers) lines.insert(lines.begin() + after, FontLine(current.set2));
    if (colourDiffers) lines.insert(lines.begin() + after, "*|<COLOR3> " + current.set3.colour);
  }
}

DropDownFields ReadDropDownFields(const SourceLines& lines, const Variable& variable) {
  DropDownFields fields;
  if (variable.reference >= 0 || variable.directiveLine < 0 || variable.directiveLine >= static_cast<int>(lines.size()))
    return fields;
  const std::string& line = lines[static_cast<std::size_t>(variable.directiveLine)];
  const std::vector<std::string> parts =
      SplitBars(std::string_view(line).substr(std::min<std::size_t>(3, line.size())));
  auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  fields.name = field(0);
  // Quotes are removed on reading, and DropDownDirective writes the file without them.
  fields.file = Unquoted(field(1));
  fields.displayColumn = LeadingInteger(field(2));
  fields.valueColumn = LeadingInteger(field(3));
  fields.help = LeadingInteger(field(4));
  return fields;
}

std::string DropDownDirective(const DropDownFields& fields) {
  // The data file is written bare: the form reads the field as the file's name.
  return "*|<" + fields.name + "|" + fields.file + "|" + std::to_string(fields.displayColumn) + "|" +
         std::to_string(fields.valueColumn) + "|" + std::to_string(fields.help);
}

void WriteDropDown(SourceLines& lines, const Variable& variable, const DropDownFields& fields) {
  const int reference = variable.reference;
  if (reference == 0 || std::abs(reference) > static_cast<int>(lines.size())) return;
  if (reference > 0) {
    // Index L is the line just below equation L, so a new directive goes above any font lines that
    // follow the equation.
    lines.insert(lines.begin() + reference, DropDownDirective(fields));
    return;
  }
  if (variable.directiveLine >= 0 && variable.directiveLine < static_cast<int>(lines.size()))
    lines[static_cast<std::size_t>(variable.directiveLine)] = DropDownDirective(fields);
}

}  // namespace velmoran::authoring
