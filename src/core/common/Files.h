#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

// The largest deck, text, listing or help file that is read whole: far above
// any real deck, far below what would exhaust the memory.
inline constexpr std::uintmax_t kMaxTextFileSize = std::uintmax_t{256} << 20;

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

// What shows that a file was written since it was last looked at.
struct FileStamp {
  std::int64_t modified = 0;  // time of the last change, in the file system's units
  std::uintmax_t size = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the path names no regular file.
std::optional<FileStamp> StampOf(std::string_view path);

// True when a path names an existing folder.
bool FolderExists(std::string_view path);

// Finds a file in a folder by name in any letter case; an exact match wins.
// Returns the full path of the file found.
std::optional<std::string> FindFileAnyCase(std::string_view folder, std::string_view name);

// As FindFileAnyCase for a full path: the folder is taken as written, the
// file name matched in any case.
std::optional<std::string> FindPathAnyCase(std::string_view path);

// Finds many files in any letter case with one listing per folder: each
// folder is listed the first time a name in it is not found exactly, and the
// listing is reused after that. For one look-up, FindPathAnyCase does.
class FolderNames {
 public:
  // As FindPathAnyCase.
  std::optional<std::string> FindPathAnyCase(std::string_view path);

 private:
  // Upper-cased name -> the names that match it, sorted.
  using Listing = std::map<std::string, std::vector<std::string>, std::less<>>;
  const Listing& ListingOf(const std::string& folder);
  std::map<std::string, Listing, std::less<>> folders_;
};

// The files of a folder whose names match a pattern with "*" and "?"
// in any letter case, sorted by name.
std::vector<std::string> FindFilesMatching(std::string_view folder, std::string_view pattern);

// A whole file's bytes, or the notice that says why it was not read.
struct FileRead {
  std::optional<std::string> bytes;
  Notice notice;  // set when there are no bytes
  bool tooLarge = false;
  std::uintmax_t size = 0;  // the file's size, when it was known
  explicit operator bool() const { return bytes.has_value(); }
};

// Reads a whole file when it is a regular file (links followed) of at most
// maxSize bytes. A folder, a device, a pipe, a file too large or one that
// cannot be opened gives a notice naming it, without reading anything.
FileRead ReadFileChecked(std::string_view path, std::uintmax_t maxSize = kMaxTextFileSize);

// The notice ReadFileChecked would give before reading anything, found
// without reading: nothing when the file may be read.
std::optional<Notice> ReadRefusal(std::string_view path, std::uintmax_t maxSize = kMaxTextFileSize);

// As ReadFileChecked with the text cap, without the notice.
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
// target, so the previous file survives a failed write. A symbolic link is
// followed: the file it names is replaced and the link stays. A target that
// the user may not write (a read-only file, a folder, a device) is refused.
// Returns the error text, which names the file and the cause ("No space left
// on device"), on failure.
std::optional<std::string> SaveFileAtomically(std::string_view path, std::string_view bytes);

// Why SaveFileAtomically would refuse the target before writing anything (a
// read-only file, a folder, a device), or nothing. A save that renews a
// backup first asks this, so a refused target costs no backup.
std::optional<std::string> WriteRefusal(std::string_view path);

// The file a path names once its symbolic links are followed (the path
// itself when it is no link; a dangling link gives the file it would name).
std::string FollowLinks(std::string_view path);

// For tests: makes every later write fail part way with this error, as a
// full disk does; nothing resets it.
void InjectWriteFault(std::optional<std::errc> fault);

// The absolute, normalised form of a path.
std::string AbsolutePath(std::string_view path);

}  // namespace velmoran
