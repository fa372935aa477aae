#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr const char* kRecentFileName = "VELMORAN.FNL";
inline constexpr std::size_t kMaxRecentFiles = 8;

// One numbered entry of the File menu's recent list.
struct RecentMenuEntry {
  std::string caption;  // "1. " + file name, newest first
  int tag = 0;          // the entry's index in the list (oldest first)

  bool operator==(const RecentMenuEntry&) const = default;
};

// The list of recently opened files, oldest first, at most eight entries.
class RecentFiles {
 public:
  const std::vector<std::string>& entries() const { return entries_; }

  // Records an opened file: an entry equal in any letter case is removed,
  // a name longer than 3 characters is appended, the oldest are dropped.
  void Add(std::string_view fileName);

  // The entry at a list index, or nothing for an invalid index.
  std::optional<std::string> At(int index) const;

  // Removes the entry at a list index (an invalid index changes nothing).
  void RemoveAt(int index);

  // The File menu entries: newest first, captions "1. name" and so on.
  std::vector<RecentMenuEntry> MenuEntries() const;

  // Replaces the list by the lines of a recent-files file (missing or
  // unreadable: empty). Lines beyond the eighth newest are dropped.
  void Load(std::string_view path);

  // The file's contents: one name a line, CR LF, oldest first.
  std::string Serialize() const;

 private:
  std::vector<std::string> entries_;
};

}  // namespace velmoran
