/*
 * Looks up deck files on disk, matching names case-blind and resolving relative names against the
 * access's folder.
 */
#include "core/formdeck/DeckFileAccess.h"

#include <algorithm>
#include <filesystem>

#include "core/common/Files.h"

namespace velmoran {

std::optional<std::string> DiskFileAccess::Find(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  auto resolve = [this](std::string_view n) {
    return std::filesystem::path(std::string(n)).is_absolute() || folder_.empty() ? std::string(n)
                                                                                  : JoinPath(folder_, n);
  };
  // A name that is not found as given is retried with its backslashes turned into forward slashes,
  // so paths written with backslashes still resolve.
  if (auto found = FindPathAnyCase(resolve(name))) return found;
  std::string forward(name);
  std::replace(forward.begin(), forward.end(), '\\', '/');
  if (forward != name) return FindPathAnyCase(resolve(forward));
  return std::nullopt;
}

std::optional<std::string> DiskFileAccess::Read(std::string_view path) const { return ReadFileBytes(path); }

}  // namespace velmoran
