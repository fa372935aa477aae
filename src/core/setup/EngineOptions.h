#pragma once

// The engine's options file CNFGSV.SLV in the program folder: line 1 is kept,
// lines 2 to 8 each begin with "Y" (on) or "N" (off), the rest of each line is
// kept. Rewriting it keeps the previous file as CNFGSV.BAK.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

inline constexpr const char* kEngineOptionsFileName = "CNFGSV.SLV";
inline constexpr const char* kEngineOptionsBackupName = "CNFGSV.BAK";
inline constexpr std::size_t kEngineOptionCount = 7;

// The seven options in file order (lines 2 to 8).
using EngineOptions = std::array<bool, kEngineOptionCount>;

// The options read from the file's lines: a line's first character, upper
// case, is "Y". Missing lines read as off.
EngineOptions ParseEngineOptions(const std::vector<std::string>& lines);

// The new file's lines: line 1 as it was, lines 2 to 8 with their first
// character replaced by "Y" or "N"; an empty or missing line becomes the
// letter alone.
// Lines after the eighth are dropped.
std::vector<std::string> RewriteEngineOptionLines(const std::vector<std::string>& lines, const EngineOptions& options);

// The notice when the file is not in the program folder.
Notice MissingEngineOptionsNotice();

// The file in a folder, its name matched in any letter case; nothing when
// it is missing.
std::optional<std::string> FindEngineOptionsFile(std::string_view programDir);

struct EngineOptionsRead {
  std::optional<EngineOptions> options;
  std::optional<Notice> notice;
};

// Reads the options of the file in a folder, or of a file named in full.
EngineOptionsRead ReadEngineOptions(std::string_view programDir);
EngineOptionsRead ReadEngineOptionsFile(std::string_view path);

// Rewrites the file in a folder with new options; the previous file becomes
// CNFGSV.BAK. Both files are written through temporary files, so when either
// cannot be written the previous CNFGSV.SLV stays as it was and the notice
// says so.
std::optional<Notice> WriteEngineOptions(std::string_view programDir, const EngineOptions& options);
// The same for a file named in full; the backup goes beside it.
std::optional<Notice> WriteEngineOptionsFile(std::string_view path, const EngineOptions& options);

}  // namespace velmoran
