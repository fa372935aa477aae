/*
 * Holds small startup helpers: detecting the form-only invocation by program name, choosing a
 * folder's index file, and trimming a folder path.
 */
#include "core/shell/Startup.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

bool IsFormDeckOnlyName(std::string_view invokedPath) {
  // "panora.exe" upper-cases to "PANORA.EXE" and matches; "PANORAMA" fails both tests.
  const std::string name = UpperText(FileNameOf(invokedPath));
  return name == "PANORA" || StartsWith(name, "PANORA.");
}

std::string FindIndexFile(std::string_view folder) {
  const auto found = FindFilesMatching(folder, "*.IDX");
  // The last match is taken in whatever order FindFilesMatching returns.
  return found.empty() ? std::string() : found.back();
}

std::string FolderWithoutTrailingSeparator(std::string_view path) {
  std::string folder = DirectoryOf(path);
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

}  // namespace velmoran
