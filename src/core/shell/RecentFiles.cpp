/*
 * Keeps the recently opened files oldest first and capped at kMaxRecentFiles. Add and Load enforce
 * the cap by dropping from the front. MenuEntries shows the list newest first, and each entry's
 * tag is the list index that At and RemoveAt take back.
 */
#include "core/shell/RecentFiles.h"

#include <algorithm>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {

void RecentFiles::Add(std::string_view fileName) {
  // Removing any case-insensitive match before appending moves a reopened file to the newest end.
  // A name of 3 characters or fewer is removed but never added back.
  std::erase_if(entries_, [&](const std::string& e) { return SameTextUpper(e, fileName); });
  // The whole name: a cut one would name a file that is not there.
  if (fileName.size() > 3) entries_.emplace_back(fileName);
  while (entries_.size() > kMaxRecentFiles) entries_.erase(entries_.begin());
}

std::optional<std::string> RecentFiles::At(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return std::nullopt;
  return entries_[static_cast<std::size_t>(index)];
}

void RecentFiles::RemoveAt(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  entries_.erase(entries_.begin() + index);
}

std::vector<RecentMenuEntry> RecentFiles::MenuEntries() const {
  std::vector<RecentMenuEntry> menu;
  const int count = static_cast<int>(entries_.size());
  for (int i = 0; i < count; ++i) {
    // With 3 entries, "1. " + entries_[2] gets tag 2 and "3. " + entries_[0] gets tag 0.
    const int index = count - 1 - i;
    menu.push_back({std::to_string(i + 1) + ". " + entries_[static_cast<std::size_t>(index)], index});
  }
  return menu;
}

void RecentFiles::Load(std::string_view path) {
  entries_.clear();
  const auto lines = ReadTextLines(path);
  if (!lines) return;
  for (const auto& line : *lines) {
    // Blank lines are skipped; duplicates are kept as read.
    if (!line.empty()) entries_.push_back(line);
  }
  // A hand-edited file may hold more; keep the newest.
  if (entries_.size() > kMaxRecentFiles)
    entries_.erase(entries_.begin(), entries_.end() - static_cast<long>(kMaxRecentFiles));
}

std::string RecentFiles::Serialize() const { return JoinLinesCrLf(entries_); }

}  // namespace velmoran
