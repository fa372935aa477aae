/*
 * Parses help index files (three heading lines, then a text line and a field line per entry) and
 * resolves each entry's file, picture and help file names. Field lines are split on blanks and
 * commas. Names get the platform's separators, and relative ones are joined to the absolute folder
 * of the index file. A FolderNames object can be shared across entries to match names in any
 * letter case. Read failures come back as notices instead of an index.
 */
#include "core/help/IndexFile.h"

#include <algorithm>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

namespace {

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// The word from pos up to the next blank; pos moves past it.
std::string NextWord(std::string_view text, std::size_t& pos) {
  pos = SkipBlanks(text, pos);
  // With no later blank, find gives npos and min turns it into the text's end.
  const std::size_t end = std::min(text.find(' ', pos), text.size());
  std::string word(text.substr(pos, end - pos));
  pos = end;
  return CutText(word);
}

// Names written on the other platform use backslashes between folders.
std::string NativeSeparators(std::string_view name) {
  std::string out(name);
#ifndef _WIN32
  std::replace(out.begin(), out.end(), '\\', '/');
#endif
  return out;
}

}  // namespace

IndexFields SplitIndexFields(std::string_view line) {
  std::string text(line);
  // Commas become blanks, so "a.txt,b.bmp,x y" splits like "a.txt b.bmp x y"; commas inside the
  // third field become blanks too.
  std::replace(text.begin(), text.end(), ',', ' ');
  IndexFields fields;
  std::size_t pos = 0;
  fields.File = NextWord(text, pos);
  fields.Picture = NextWord(text, pos);
  fields.HelpFile = TrimSpaces(std::string_view(text).substr(pos));
  return fields;
}

IndexFile ParseIndexFile(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  for (std::string& line : lines) line = CutText(line);
  IndexFile index;
  for (std::size_t i = 0; i < index.Headings.size() && i < lines.size(); ++i) index.Headings[i] = lines[i];
  // Entries start after the headings, two lines each; a last text line with no field line gets
  // empty fields.
  for (std::size_t i = index.Headings.size(); i < lines.size(); i += 2) {
    const std::string& text = lines[i];
    const std::string fields = i + 1 < lines.size() ? lines[i + 1] : std::string();
    // Blank lines at the end of a file are no entry.
    if (TrimSpaces(text).empty() && TrimSpaces(fields).empty()) continue;
    index.Entries.push_back({text, SplitIndexFields(fields)});
  }
  return index;
}

IndexRead ReadIndexFile(std::string_view path) {
  const FileRead read = ReadFileChecked(path);
  // A file that is too large, or exists but cannot be read, returns the reader's notice; only an
  // absent file gets the not-found notice built below.
  if (read.tooLarge || (!read && FileFound(path))) return {std::nullopt, read.notice};
  const std::optional<std::string>& bytes = read.bytes;
  if (!bytes) return {std::nullopt, Notice{"File " + std::string(path) + " was not found.", kNoticeError, true}};
  return {ParseIndexFile(*bytes), std::nullopt};
}

bool IsRelativeName(std::string_view name) {
  if (name.empty()) return false;
  return name.find(':') == std::string_view::npos && !IsSeparator(name.front());
}

std::string ResolveIndexName(std::string_view indexFile, std::string_view name) {
  FolderNames folders;
  return ResolveIndexName(indexFile, name, folders);
}

std::string ResolveIndexName(std::string_view indexFile, std::string_view name, FolderNames& folders) {
  if (name.empty()) return {};
  std::string path = NativeSeparators(name);
  // Relativity is judged on the name as written, before its separators were changed.
  if (IsRelativeName(name)) path = JoinPath(DirectoryOf(AbsolutePath(indexFile)), path);
  // When no match in any letter case is found, the joined path is kept as it is.
  return folders.FindPathAnyCase(path).value_or(path);
}

ResolvedEntry ResolveIndexEntry(std::string_view indexFile, const IndexFields& fields) {
  FolderNames folders;
  return ResolveIndexEntry(indexFile, fields, folders);
}

ResolvedEntry ResolveIndexEntry(std::string_view indexFile, const IndexFields& fields, FolderNames& folders) {
  ResolvedEntry entry;
  entry.File = ResolveIndexName(indexFile, fields.File, folders);
  entry.Picture = ResolveIndexName(indexFile, fields.Picture, folders);
  entry.HelpFile = ResolveIndexName(indexFile, fields.HelpFile, folders);
  // Existence is checked on the resolved paths.
  entry.FileExists = FileFound(entry.File);
  entry.PictureExists = FileFound(entry.Picture);
  entry.HelpFileExists = FileFound(entry.HelpFile);
  return entry;
}

Notice MissingEntryFileNotice(std::string_view name) {
  return Notice{"File " + std::string(name) + " was not found", kNoticeError, true};
}

}  // namespace velmoran
