/*
 * Reads a BMP's pixel size from its header bytes. It accepts only a 12-byte core header or an info
 * header of at least 40 bytes, and only sides from 1 to 30000.
 */
#include "core/formdeck/BitmapSize.h"

#include <cstdint>

namespace velmoran {
namespace {

// Assembles count bytes starting at at into a little-endian number; callers check the length
// first.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

// Larger sides are not pictures a form can show.
constexpr std::int64_t kMaxSide = 30000;

}  // namespace

std::optional<PixelSize> ReadBitmapSize(std::string_view bytes) {
  constexpr std::size_t kFileHeader = 14;
  // This covers the 14-byte file header plus a core header's size fields; an info header needs
  // four more bytes, which are checked below.
  if (bytes.size() < kFileHeader + 12 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  const std::uint32_t infoSize = Little(bytes, kFileHeader, 4);
  std::int64_t width = 0, height = 0;
  if (infoSize == 12) {  // the old core header: 16-bit sizes
    width = Little(bytes, kFileHeader + 4, 2);
    height = static_cast<std::int16_t>(Little(bytes, kFileHeader + 6, 2));
  } else if (infoSize >= 40 && bytes.size() >= kFileHeader + 16) {
    width = static_cast<std::int32_t>(Little(bytes, kFileHeader + 4, 4));
    height = static_cast<std::int32_t>(Little(bytes, kFileHeader + 8, 4));
  } else {
    return std::nullopt;
  }
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace velmoran
