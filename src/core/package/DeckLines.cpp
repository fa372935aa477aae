/*
 * Rewrites one form-deck line for the package copy of its deck. Rewrite chooses a handler by the
 * upper-cased start of the line: picture or applink, drop-down input, or ASSIGN. Each handler
 * reduces the named file to its bare name and asks the caller's FindDeckFile whether that file
 * exists. It then returns either the file to copy or the name that was not found. PackageDeckLine
 * strips a leading "*|#" before this dispatch and puts it back afterwards, and it returns the line
 * unchanged when no handler applies or the handler declines.
 */
#include "core/package/DeckLines.h"

#include <algorithm>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

// Only spaces are skipped, so a leading tab stays part of the text and of any name read from it.
std::string_view SkipBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A file name at the start of a text: to the first blank, or between double
// quotes; `rest` is what follows it.
struct NameAtStart {
  std::string name;
  std::string_view rest;
  bool quoted = false;
};

// Empty text, or an opening quote with no closing quote, gives nothing. For `"a b.bmp" x` the name
// is `a b.bmp` and rest is ` x`. For `a.bmp x` the name is `a.bmp` and rest is ` x`. With no blank
// at all, the whole text is the name and rest is empty.
std::optional<NameAtStart> ReadNameAtStart(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '"') {
    const std::size_t close = text.find('"', 1);
    if (close == std::string_view::npos) return std::nullopt;
    return NameAtStart{std::string(text.substr(1, close - 1)), text.substr(close + 1), true};
  }
  // find gives npos when there is no blank, and min clamps that to the size so substr takes the
  // whole text.
  const std::size_t end = std::min(text.find(' '), text.size());
  return NameAtStart{std::string(text.substr(0, end)), text.substr(end), false};
}

// An empty name counts as not found without find being called.
std::optional<PackagedFile> Found(const FindDeckFile& find, std::string_view name, std::string packagedName) {
  if (name.empty()) return std::nullopt;
  auto path = find(name);
  if (!path) return std::nullopt;
  return PackagedFile{std::move(*path), std::move(packagedName)};
}

// "*|<PICTURE>" and "*|<APPLINKn>": the keyword up to its ">" is kept.
std::optional<PackagedLine> PictureLine(std::string_view line, std::size_t argumentStart, const FindDeckFile& find) {
  // argumentStart is 11, the length of "*|<PICTURE>", or it is just past the ">" of an applink
  // keyword. The keyword keeps the case it had in the line.
  const std::string_view keyword = line.substr(0, argumentStart);
  const auto named = ReadNameAtStart(SkipBlanks(line.substr(argumentStart)));
  if (!named || named->name.empty()) return std::nullopt;
  const std::optional<std::string> path = find(named->name);
  // A quoted text is drawn by the form; only a file is a picture.
  if (named->quoted && !path) return std::nullopt;
  std::string bare = FileNameOf(named->name);
  // The blanks are replaced only in the package name and in the rewritten line; the found source
  // path stays as it is. For example, "my pic.bmp" is written as my_pic.bmp in both.
  std::replace(bare.begin(), bare.end(), ' ', '_');
  PackagedLine out;
  // Exactly one blank goes between keyword and name, whatever spacing the source had, and a quoted
  // name loses its quotes. The text after the name is appended unchanged.
  out.line = std::string(keyword) + " " + bare + std::string(named->rest);
  if (path)
    out.file = PackagedFile{*path, bare};
  else
    out.missing = named->name;
  return out;
}

// This keeps these directives out of the drop-down branch, because they also begin with "*|<".
// That includes BACKGROUND, BEFORE and AFTER, which have no handler of their own and so stay
// unchanged.
bool IsKeywordDirective(std::string_view upper) {
  for (std::string_view keyword : {"*|<PICTURE>", "*|<APPLINK", "*|<BACKGROUND>", "*|<BEFORE>", "*|<AFTER>"})
    if (StartsWith(upper, keyword)) return true;
  return false;
}

std::optional<PackagedLine> DropDownLine(std::string_view line, const FindDeckFile& find) {
  // The search starts at index 2, past "*|", so the first bar found is the one ending the
  // description. A line with fewer than three bars stays unchanged.
  const std::size_t second = line.find('|', 2);
  if (second == std::string_view::npos) return std::nullopt;
  const std::size_t third = line.find('|', second + 1);
  if (third == std::string_view::npos) return std::nullopt;
  // Blanks around the field are trimmed and one pair of enclosing double quotes is removed, so `|
  // "in.dat" |` reads as in.dat. The rewritten line keeps both bars and everything from the third
  // bar on, but loses those blanks and quotes.
  std::string field = TrimSpaces(line.substr(second + 1, third - second - 1), std::string::npos);
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  if (field.empty()) return std::nullopt;
  const std::string bare = FileNameOf(field);
  PackagedLine out;
  out.line = std::string(line.substr(0, second + 1)) + bare + std::string(line.substr(third));
  out.file = Found(find, field, bare);
  if (!out.file) out.missing = field;
  return out;
}

// The caller has already matched the 7 characters of "ASSIGN " at the start, so the argument
// begins right after them. The keyword is written back upper-case with one blank.
std::optional<PackagedLine> AssignLine(std::string_view line, const FindDeckFile& find) {
  const auto named = ReadNameAtStart(SkipBlanks(line.substr(7)));
  if (!named || named->name.empty()) return std::nullopt;
  const std::string bare = FileNameOf(named->name);
  // Quotes are put back only when the bare name holds a blank, because without them the name would
  // be read only to its first blank.
  const std::string written = bare.find(' ') != std::string::npos ? "\"" + bare + "\"" : bare;
  PackagedLine out;
  out.line = "ASSIGN " + written + std::string(named->rest);
  out.file = Found(find, named->name, bare);
  if (!out.file) out.missing = named->name;
  // The caller uses this flag to keep run outputs out of the missing list.
  out.assign = true;
  return out;
}

// Matching ignores case through the upper-cased copy. The rewritten line is built from the trimmed
// text, so any rewritten line loses its indentation.
std::optional<PackagedLine> Rewrite(std::string_view line, const FindDeckFile& find) {
  const std::string_view trimmed = SkipBlanks(line);
  const std::string upper = UpperText(trimmed);
  if (StartsWith(upper, "*|<PICTURE>")) return PictureLine(trimmed, 11, find);
  // An applink keyword with no ">" leaves the line unchanged.
  if (StartsWith(upper, "*|<APPLINK")) {
    const std::size_t close = trimmed.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    return PictureLine(trimmed, close + 1, find);
  }
  // PICTURE and APPLINK are tested first. The remaining keyword directives fall through every test
  // and return nothing.
  if (StartsWith(upper, "*|<") && !IsKeywordDirective(upper)) return DropDownLine(trimmed, find);
  if (StartsWith(upper, "ASSIGN ")) return AssignLine(trimmed, find);
  return std::nullopt;
}

}  // namespace

// Only "*|#" at the very start counts, with no blanks before it. The rest of the line is handled
// as a line of its own, and the prefix is then put back in front of the result.
PackagedLine PackageDeckLine(std::string_view line, const FindDeckFile& find) {
  if (StartsWith(line, "*|#")) {
    if (auto inner = Rewrite(line.substr(3), find)) {
      inner->line.insert(0, "*|#");
      return *inner;
    }
    // The hidden line is kept as it is, with no file, no missing name and no ASSIGN flag.
    return PackagedLine{std::string(line), std::nullopt, {}, false};
  }
  if (auto rewritten = Rewrite(line, find)) return *rewritten;
  return PackagedLine{std::string(line), std::nullopt, {}, false};
}

}  // namespace velmoran
