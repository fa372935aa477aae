#pragma once

// The pixel size of a bitmap file, read from its header.

#include <optional>
#include <string_view>

namespace velmoran {

struct PixelSize {
  int width = 0;
  int height = 0;

  bool operator==(const PixelSize&) const = default;
};

// The size from a BMP file's header (core or info header; a top-down bitmap's
// negative height counts as its magnitude). Nothing for anything else.
std::optional<PixelSize> ReadBitmapSize(std::string_view bytes);

}  // namespace velmoran
