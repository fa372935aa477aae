#pragma once

// How the parse pass reaches the files a form deck names (the deck itself,
// drop-down data files, bitmaps). Tests hand in their own folder.

#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

class DeckFileAccess {
 public:
  virtual ~DeckFileAccess() = default;
  // Where a file named in a deck is, or nothing when there is no such file.
  virtual std::optional<std::string> Find(std::string_view name) const = 0;
  // The bytes of a file found by Find; nothing when it cannot be read.
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
};

// Files on disk. A relative name is taken relative to the folder given (the
// working directory when it is empty); the file name matches in any letter
// case and a "\" in a name written on another system counts as a separator.
class DiskFileAccess : public DeckFileAccess {
 public:
  explicit DiskFileAccess(std::string folder = {}) : folder_(std::move(folder)) {}
  std::optional<std::string> Find(std::string_view name) const override;
  std::optional<std::string> Read(std::string_view path) const override;

 private:
  std::string folder_;
};

}  // namespace velmoran
