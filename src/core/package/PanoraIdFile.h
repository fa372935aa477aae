#pragma once

// PANORAID.DFT in the program folder: what the distributable dialog showed at
// its last OK. Lines: title, author, target directory, 0, the number n of
// file lines, then the n file lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

inline constexpr const char* kPanoraIdFileName = "PANORAID.DFT";

struct DistribDefaults {
  std::string title;
  std::string author;
  std::string directory;
  std::vector<std::string> files;

  bool operator==(const DistribDefaults&) const = default;
};

// The defaults of a file's lines; a count larger than the lines that follow
// takes the lines there are, and a missing or unreadable count takes none.
DistribDefaults ParseDistribDefaults(const std::vector<std::string>& lines);

// The file's lines; the file lines lose their leading blanks.
std::vector<std::string> DistribDefaultsLines(const DistribDefaults& defaults);

// Reads PANORAID.DFT in a folder (any letter case); nothing when it is missing.
std::optional<DistribDefaults> ReadDistribDefaults(std::string_view programDir);

// Writes PANORAID.DFT in a folder through a temporary file.
std::optional<Notice> WriteDistribDefaults(std::string_view programDir, const DistribDefaults& defaults);

}  // namespace velmoran
