/*
 * Splits a command line into a program and its arguments, and reads a line's extension.
 * SplitCommandLine takes the program first, either quoted or resolved through the fileExists
 * callback. It then calls ReadArgument repeatedly, and each call advances the shared position past
 * one argument.
 */
#include "core/shell/CommandLine.h"

#include "core/common/TextUtils.h"

namespace velmoran {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads one argument from pos, with the quoting and backslash rules.
std::string ReadArgument(std::string_view line, std::size_t& pos) {
  std::string arg;
  bool quoted = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (!quoted && IsBlank(c)) break;
    if (c == '\\') {
      std::size_t count = 0;
      while (pos < line.size() && line[pos] == '\\') ++count, ++pos;
      // A run of backslashes before a quote is halved; an odd run also gives a literal quote, e.g.
      // three backslashes and a quote give one backslash and a quote, while two give one backslash
      // and the quote toggles quoting.
      if (pos < line.size() && line[pos] == '"') {
        arg.append(count / 2, '\\');
        if (count % 2 == 1) {
          arg.push_back('"');
          ++pos;
        }
      } else {
        // Backslashes not followed by a quote are kept as written.
        arg.append(count, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
        arg.push_back('"');  // "" inside quotes
        pos += 2;
        continue;
      }
      // A lone quote only switches quoting and is not copied.
      quoted = !quoted;
      ++pos;
      continue;
    }
    arg.push_back(c);
    ++pos;
  }
  return arg;
}

}  // namespace

SplitCommand SplitCommandLine(std::string_view line, const std::function<bool(std::string_view)>& fileExists) {
  SplitCommand split;
  std::size_t pos = 0;
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  // The quoted program runs to the next quote; with no closing quote, it runs to the end of the
  // line.
  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    split.program = std::string(line.substr(pos + 1, close == std::string_view::npos ? line.npos : close - pos - 1));
    pos = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    // The shortest prefix up to a blank that names a file wins; without one
    // the program is the first word.
    std::size_t end = pos;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::size_t chosen = end;
    // Tries each word end in turn, e.g. for "C:\My Tools\x.exe a" where only "C:\My Tools\x.exe"
    // exists, the second stop is chosen; with no fileExists callback, the first word is kept.
    for (std::size_t stop = end; stop <= line.size();) {
      if (fileExists && fileExists(line.substr(pos, stop - pos))) {
        chosen = stop;
        break;
      }
      if (stop == line.size()) break;
      std::size_t next = stop;
      while (next < line.size() && IsBlank(line[next])) ++next;
      while (next < line.size() && !IsBlank(line[next])) ++next;
      if (next == stop) break;
      stop = next;
    }
    split.program = std::string(line.substr(pos, chosen - pos));
    pos = chosen;
  }
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size()) break;
    split.arguments.push_back(ReadArgument(line, pos));
  }
  return split;
}

std::string CommandLineExtension(std::string_view line) {
  const std::size_t dot = line.rfind('.');
  // A line with no full stop has no extension.
  if (dot == std::string_view::npos) return {};
  // A separator or colon after the last full stop means the dot belongs to a folder, e.g.
  // "C:\A.B\RUN" gives "".
  if (line.find_first_of("\\/:", dot) != std::string_view::npos) return {};
  return UpperText(line.substr(dot));
}

}  // namespace velmoran
