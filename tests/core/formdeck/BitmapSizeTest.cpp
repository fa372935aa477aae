#include "core/formdeck/BitmapSize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velmoran {
namespace {

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file header ("BM", size, reserved, pixel offset) and an info header of
// the given size with width and height at offsets 18 and 22 (or, for the
// 12-byte core header, 16-bit sizes at 18 and 20).
std::string BitmapHeader(std::uint32_t infoSize, std::int32_t width, std::int32_t height) {
  std::string bytes(14 + infoSize, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLittle(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  PutLittle(bytes, 10, static_cast<std::uint32_t>(bytes.size()), 4);
  PutLittle(bytes, 14, infoSize, 4);
  if (infoSize == 12) {
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 2);
    PutLittle(bytes, 20, static_cast<std::uint32_t>(height), 2);
  } else {
    PutLittle(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<std::uint32_t>(height), 4);
  }
  return bytes;
}

TEST(ReadBitmapSize, InfoAndCoreHeaders) {
  EXPECT_EQ(ReadBitmapSize(BitmapHeader(40, 120, 80)), (PixelSize{120, 80}));
  EXPECT_EQ(ReadBitmapSize(BitmapHeader(124, 3, 2)), (PixelSize{3, 2}));
  EXPECT_EQ(ReadBitmapSize(BitmapHeader(40, 64, -48)), (PixelSize{64, 48}));  // top-down rows
  EXPECT_EQ(ReadBitmapSize(BitmapHeader(12, 300, 200)), (PixelSize{300, 200}));
}

TEST(ReadBitmapSize, RefusesWhatIsNoUsableBitmap) {
  std::string png = BitmapHeader(40, 10, 10);
  png[0] = '\x89';
  EXPECT_FALSE(ReadBitmapSize(png));
  EXPECT_FALSE(ReadBitmapSize(BitmapHeader(40, 10, 10).substr(0, 20)));  // cut short
  EXPECT_FALSE(ReadBitmapSize(BitmapHeader(40, 0, 10)));
  EXPECT_FALSE(ReadBitmapSize(BitmapHeader(40, -5, 10)));
  EXPECT_FALSE(ReadBitmapSize(BitmapHeader(40, 2000000, 10)));
  EXPECT_FALSE(ReadBitmapSize(BitmapHeader(20, 10, 10)));  // no known header size
  EXPECT_FALSE(ReadBitmapSize(""));
}

}  // namespace
}  // namespace velmoran
