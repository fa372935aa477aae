#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// A command line split into the program and its arguments.
struct SplitCommand {
  std::string program;
  std::vector<std::string> arguments;

  bool operator==(const SplitCommand&) const = default;
};

// Splits a command line as the desktop of the original platform splits it:
// double quotes group words ("" inside quotes is a literal quote, and
// backslashes count only before a quote); a program path in quotes is taken
// whole; an unquoted program path with blanks is resolved by trying longer
// prefixes, up to each blank, that name an existing file.
SplitCommand SplitCommandLine(std::string_view line, const std::function<bool(std::string_view)>& fileExists);

// The extension of a whole command line: from its last full stop, unless a
// separator or colon follows it; upper-cased. "" when there is none.
std::string CommandLineExtension(std::string_view line);

}  // namespace velmoran
