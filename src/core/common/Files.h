#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// Paths are native strings (UTF-8 on this platform). Every rule that looks for
// a directory separator accepts both "\" and "/".

bool IsSeparator(char c);

// The folder part of a path without its trailing separator ("" when none).
std::string DirectoryOf(std::string_view path);

// The file-name part of a path.
std::string FileNameOf(std::string_view path);

// The extension: the text from the last full stop unless a separator or a
// colon follows it, upper-cased and cut to four characters (".DCK").
std::string ExtensionOf(std::string_view path);

// Joins a folder and a name with one separator.
std::string JoinPath(std::string_view folder, std::string_view name);

// True when a path names a file that can be opened for reading (never for "").
bool FileFound(std::string_view path);

// True when a path names an existing folder.
bool FolderExists(std::string_view path);

// Finds a file in a folder by name in any letter case; an exact match wins.
// Returns the full path of the file found.
std::optional<std::string> FindFileAnyCase(std::string_view folder, std::string_view name);

// As FindFileAnyCase for a full path: the folder is taken as written, the
// file name matched in any case.
std::optional<std::string> FindPathAnyCase(std::string_view path);

// The files of a folder whose names match a pattern with "*" and "?"
// in any letter case, sorted by name.
std::vector<std::string> FindFilesMatching(std::string_view folder, std::string_view pattern);

// Reads a whole file as bytes.
std::optional<std::string> ReadFileBytes(std::string_view path);

// Splits bytes into lines ended by CR LF or LF (a lone CR stays in the line).
std::vector<std::string> SplitLines(std::string_view bytes);

// The current working directory, and changing it (false on failure).
std::string WorkingDirectory();
bool SetWorkingDirectory(std::string_view folder);

// The first line of a file without its line end; "" when it has none or
// cannot be read. Only that line is read.
std::string ReadFirstLine(std::string_view path);

// Keeps the working directory: it goes back to where it was when this ends.
class WorkingDirectoryGuard {
 public:
  WorkingDirectoryGuard() : folder_(WorkingDirectory()) {}
  ~WorkingDirectoryGuard() { SetWorkingDirectory(folder_); }
  WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
  WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

 private:
  std::string folder_;
};

// Reads a text file's lines; nothing when the file cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path);

// Joins lines, each ended by CR LF.
std::string JoinLinesCrLf(const std::vector<std::string>& lines);

// Writes bytes to a temporary file beside the target and renames it over the
// target, so the previous file survives a failed write. Returns an error text
// on failure.
std::optional<std::string> SaveFileAtomically(std::string_view path, std::string_view bytes);

// The absolute, normalised form of a path.
std::string AbsolutePath(std::string_view path);

}  // namespace velmoran
