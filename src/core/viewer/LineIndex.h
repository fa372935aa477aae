#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmoran {

// Text files above this size open in the large-file viewer, which maps the
// file and indexes its lines instead of loading it into an editor.
inline constexpr std::uint64_t kLargeTextFileBytes = 8ull * 1024 * 1024;

// The start of every line of a text held elsewhere (a mapped file). Lines end
// with LF or CR LF; a last line without a line end counts, an empty text has
// no lines. Starts are kept in 32 bits, with the line numbers at which each
// further 4 GiB step begins kept beside them.
class LineIndex {
 public:
  LineIndex() = default;
  // The text must outlive the index. Starts are split at 2^stepBits bytes
  // (tests use small steps to reach what only huge files reach otherwise).
  explicit LineIndex(std::string_view text, int stepBits = 32);

  std::size_t LineCount() const { return low_.size(); }
  // The byte offset where a line starts.
  std::size_t LineStart(std::size_t line) const;
  // A line's text without its line end.
  std::string_view Line(std::size_t line) const;
  // The line that holds a byte offset (the last line for offsets past it).
  std::size_t LineOf(std::size_t offset) const;
  // The length in bytes of the longest line.
  std::size_t LongestLine() const { return longest_; }
  // What the index itself holds in memory.
  std::size_t MemoryBytes() const;

 private:
  std::string_view text_;
  int stepBits_ = 32;
  std::vector<std::uint32_t> low_;     // each start's low bits
  std::vector<std::size_t> highFrom_;  // highFrom_[k]: first line at or above step k + 1
  std::size_t longest_ = 0;
};

}  // namespace velmoran
