/*
 * Helpers for filling a package folder. A file copy skips a file copied onto itself, makes the
 * target's folder, writes through SaveFileAtomically and then gives the target the source's
 * permission bits; the notices cover a missing folder and one that cannot be made.
 */
#include "core/package/PackageFiles.h"

#include <filesystem>

#include "core/common/Files.h"

namespace fs = std::filesystem;

namespace velmoran {

bool SameFile(std::string_view a, std::string_view b) {
  std::error_code ec;
  const bool same = fs::equivalent(fs::path(std::string(a)), fs::path(std::string(b)), ec);
  // equivalent reports an error when either path is missing, so a missing file never counts as the
  // same file.
  return same && !ec;
}

bool MakeFolder(std::string_view folder) {
  std::error_code ec;
  fs::create_directories(fs::path(std::string(folder)), ec);
  // The error code is ignored and success is judged by the folder existing afterwards, so a folder
  // that already exists also gives true.
  return FolderExists(folder);
}

Notice CreateFolderQuestion(std::string_view folder) {
  return Notice{"Directory " + std::string(folder) + " does not exist.  Create new directory?", kNoticeWarningYesNo,
                false};
}

Notice CannotCreateFolderNotice(std::string_view folder) {
  return Notice{"Cannot create directory " + std::string(folder), kNoticeError, true};
}

std::optional<Notice> CopyPackageFile(std::string_view from, std::string_view to) {
  if (SameFile(from, to)) return std::nullopt;
  const auto bytes = ReadFileBytes(from);
  if (!bytes) return Notice{"Cannot read " + std::string(from) + ".", kNoticeError, true};
  const std::string folder = DirectoryOf(to);
  if (!folder.empty() && !MakeFolder(folder)) return CannotCreateFolderNotice(folder);
  if (auto error = SaveFileAtomically(to, *bytes)) return Notice{*error, kNoticeError, true};
  std::error_code ec;
  const fs::file_status source = fs::status(fs::path(std::string(from)), ec);
  // A failure to read or set permissions is ignored, and the copy still counts as done.
  if (!ec) fs::permissions(fs::path(std::string(to)), source.permissions(), ec);
  return std::nullopt;
}

}  // namespace velmoran
