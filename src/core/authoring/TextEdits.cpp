/*
 * Builds the lines of the simple-text, picture, group and background dialogs and puts them into
 * the Source. ScanTextState reads the level-1 settings in force up to the caret, so that
 * WriteSimpleText writes only the directives that change them. The other writers insert or replace
 * single lines. InsertAt clamps each index it is given, so a position past the end appends and a
 * negative one inserts at the start.
 */
#include "core/authoring/TextEdits.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/common/TextUtils.h"

namespace velmoran::authoring {

namespace {

// The tag may sit anywhere in the line, and out is upper case because the line passed in is.
bool After(const std::string& upper, std::string_view tag, std::string& out) {
  const auto at = upper.find(tag);
  if (at == std::string::npos) return false;
  out = TrimLeft(std::string_view(upper).substr(at + tag.size()));
  return true;
}

void InsertAt(SourceLines& lines, int index, std::string line) {
  const auto at = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(lines.size())));
  lines.insert(lines.begin() + at, std::move(line));
}

}  // namespace

TextState ScanTextState(const SourceLines& lines, int caretLine) {
  TextState state;
  // The caret line is scanned too; an empty Source makes last -1 and keeps the defaults.
  const int last = std::min(caretLine, static_cast<int>(lines.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    const std::string upper = UpperText(lines[static_cast<std::size_t>(i)]);
    std::string rest;
    if (After(upper, "*|<FONT1>", rest)) {
      const auto blank = rest.find_last_of(' ');
      // A trailing number after a blank is the size: "COURIER NEW" 12 gives size 12 and font
      // COURIER NEW. Without such a number the earlier size stays.
      if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.back())) && blank != std::string::npos) {
        state.size = rest.substr(blank + 1);
        rest = TrimSpaces(rest.substr(0, blank));
      }
      if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
      state.font = rest;
    } else if (After(upper, "*|<SIZE1>", rest)) {
      state.size = rest;
    } else if (After(upper, "*|<STYLE1>", rest)) {
      state.style = rest;
    } else if (After(upper, "*|<COLOR1>", rest)) {
      state.colour = rest;
    } else if (After(upper, "*|<ALIGN1>", rest)) {
      state.align = rest;
    }
  }
  return state;
}

void WriteSimpleText(SourceLines& lines, int caretLine, const TextState& current, const TextState& chosen,
                     const std::string& text) {
  int at = std::clamp(caretLine, 0, static_cast<int>(lines.size()));
  // at grows after each insert, so the lines land in writing order above the old caret line.
  auto add = [&](std::string line) { InsertAt(lines, at++, std::move(line)); };
  // The remembered defaults are written in mixed case and the scanned values
  // in upper case: a setting left as the dialog showed it is no change, and
  // writing it would recolour every later text of the form.
  auto differs = [](const std::string& a, const std::string& b) { return UpperText(a) != UpperText(b); };
  // The form splits a font line at blanks: a font of two words is quoted.
  if (differs(chosen.font, current.font) || chosen.size != current.size) {
    // Font and size share one FONT1 line, so a change to either writes both; a font that already
    // holds a quote is left as typed.
    const bool twoWords = chosen.font.find(' ') != std::string::npos && chosen.font.find('"') == std::string::npos;
    add("*|<FONT1> " + (twoWords ? "\"" + chosen.font + "\"" : chosen.font) + " " + chosen.size);
  }
  if (differs(chosen.style, current.style)) add("*|<STYLE1> " + chosen.style);
  if (differs(chosen.colour, current.colour)) add("*|<COLOR1> " + chosen.colour);
  if (differs(chosen.align, current.align)) add("*|<ALIGN1> " + chosen.align);
  add("*|*" + text);
}

void WritePicture(SourceLines& lines, int caretLine, const std::string& file, const std::string& justification) {
  InsertAt(lines, caretLine, "*|<PICTURE> " + file + " " + (justification.empty() ? "Left" : justification));
}

std::optional<std::string> PictureFileName(const std::string& file, const std::string& deckFolder) {
  if (file.find(' ') == std::string::npos) return file;
  if (deckFolder.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(deckFolder), ec), ec);
  if (ec) return std::nullopt;
  fs::path picture(file);
  if (picture.is_relative()) picture = folder / picture;
  picture = fs::weakly_canonical(picture, ec);
  if (ec) return std::nullopt;
  const std::string relative = picture.lexically_relative(folder).generic_string();
  // Empty means another root, "." means the folder itself and ".." means a place outside it. With
  // folder /decks/My Deck, art/logo.png gives "art/logo.png", while art/my logo.png fails for its
  // blank.
  if (relative.empty() || relative == "." || relative.starts_with("..") || relative.find(' ') != std::string::npos)
    return std::nullopt;
  return relative;
}

void WriteGroup(SourceLines& lines, int firstLine, int lastLine, const std::string& name,
                const std::string& descriptor) {
  const int first = std::clamp(firstLine, 0, static_cast<int>(lines.size()));
  const int last = std::max(first, lastLine + 1);
  InsertAt(lines, first, "*|[" + name + " | " + descriptor);
  InsertAt(lines, last + 1, "*|]");
}

Background FindBackground(const SourceLines& lines) {
  Background found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!StartsWith(UpperText(lines[i]), "*|<BACKGROUND>")) continue;
    found.line = static_cast<int>(i);
    // 14 is the length of "*|<BACKGROUND>". The colour keeps its written case, and only the first
    // such line counts.
    found.colour = TrimLeft(std::string_view(lines[i]).substr(14));
    break;
  }
  return found;
}

std::string RgbText(int red, int green, int blue) {
  return "RGB(" + std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue) + ")";
}

void WriteBackground(SourceLines& lines, const Background& found, const std::string& colour) {
  std::string line = "*|<BACKGROUND> " + colour;
  if (found.line >= 0 && found.line < static_cast<int>(lines.size())) {
    lines[static_cast<std::size_t>(found.line)] = std::move(line);
  } else {
    // Index 1 is just after the first line; an empty Source gets the line at index 0 through the
    // clamp.
    InsertAt(lines, 1, std::move(line));
  }
}

}  // namespace velmoran::authoring
