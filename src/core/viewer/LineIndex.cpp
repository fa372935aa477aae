#include "core/viewer/LineIndex.h"

#include <algorithm>
#include <cstring>

namespace velmoran {

LineIndex::LineIndex(std::string_view text, int stepBits) : text_(text), stepBits_(std::clamp(stepBits, 1, 32)) {
  if (text.empty()) return;
  // One pass over the text: a guess at the line count, then the index is cut
  // to its size, which costs less than a second pass over a file of gigabytes.
  low_.reserve(text.size() / 64 + 1);
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* start = begin;
  const std::size_t lowMask = (std::size_t{1} << stepBits_) - 1;
  while (start < end) {
    const auto offset = static_cast<std::size_t>(start - begin);
    while ((offset >> stepBits_) > highFrom_.size()) highFrom_.push_back(low_.size());
    low_.push_back(static_cast<std::uint32_t>(offset & lowMask));
    const void* found = std::memchr(start, '\n', static_cast<std::size_t>(end - start));
    const char* lineEnd = found ? static_cast<const char*>(found) : end;
    const char* next = found ? lineEnd + 1 : end;
    if (found && lineEnd > start && lineEnd[-1] == '\r') --lineEnd;
    longest_ = std::max(longest_, static_cast<std::size_t>(lineEnd - start));
    start = next;
  }
  low_.shrink_to_fit();
}

std::size_t LineIndex::LineStart(std::size_t line) const {
  if (line >= low_.size()) return text_.size();
  // The number of steps below this line: highFrom_ is short and sorted.
  const auto high =
      static_cast<std::size_t>(std::upper_bound(highFrom_.begin(), highFrom_.end(), line) - highFrom_.begin());
  return (high << stepBits_) | low_[line];
}

std::string_view LineIndex::Line(std::size_t line) const {
  if (line >= low_.size()) return {};
  const std::size_t start = LineStart(line);
  std::size_t end = LineStart(line + 1);
  if (end > start && text_[end - 1] == '\n') {
    --end;
    if (end > start && text_[end - 1] == '\r') --end;
  }
  return text_.substr(start, end - start);
}

std::size_t LineIndex::LineOf(std::size_t offset) const {
  if (low_.empty()) return 0;
  // The first line that starts after the offset, less one.
  std::size_t first = 0, count = low_.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    if (LineStart(first + half) <= offset) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  return first == 0 ? 0 : first - 1;
}

std::size_t LineIndex::MemoryBytes() const {
  return low_.capacity() * sizeof(std::uint32_t) + highFrom_.capacity() * sizeof(std::size_t);
}

}  // namespace velmoran
