/*
 * Checks conversion between doubles and a ten-byte extended real format, in both directions. Known
 * byte patterns pin the layout. A round trip must keep doubles such as subnormals, the largest
 * finite value, negative zero and NaN. When decoding, mantissa bits beyond a double's precision
 * round to nearest. In the cases tested, exponents beyond the double range become infinity or
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/common/ExtendedReal.h"

namespace velmoran {
namespace {

// Pairs a double with its exact ten-byte encoding, so each case can be checked both ways.
struct KnownExtended {
  double value;
  ExtendedBytes bytes;
};

TEST(PlotExtendedReal, KnownPatterns) {
  const KnownExtended cases[] = {
      {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.5, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}},
      {10.0, {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0x40}},
      {0.1, {0, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
      {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeExtended(c.value), c.bytes) << c.value;
    EXPECT_EQ(DecodeExtended(c.bytes), c.value) << c.value;
  }
}

TEST(PlotExtendedReal, EveryDoubleSurvivesTheRoundTrip) {
  const double values[] = {1e-310, -4.9e-324, 1.7976931348623157e308, -123456.789, 3.0e-5, 9.99e99, 1e99};
  for (double v : values) EXPECT_EQ(DecodeExtended(EncodeExtended(v)), v) << v;
  // EXPECT_EQ treats -0.0 as equal to 0.0, so the sign bit is checked on its own. NaN never
  // compares equal, so isnan is used instead.
  EXPECT_TRUE(std::signbit(DecodeExtended(EncodeExtended(-0.0))));
  EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::nan("")))));
}

TEST(PlotExtendedReal, MoreBitsThanADoubleRoundToNearest) {
  // 1 + 2^-63: far below a double's last bit, so it reads as 1.
  const ExtendedBytes nearOne{1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(DecodeExtended(nearOne), 1.0);
  // 1 + 2^-53 + 2^-63 lies above the halfway point: rounds up.
  const ExtendedBytes aboveHalf{1, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(DecodeExtended(aboveHalf), 1.0 + std::ldexp(1.0, -52));
  // Exponents beyond the double range.
  const ExtendedBytes huge{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x5F};
  EXPECT_TRUE(std::isinf(DecodeExtended(huge)));
  const ExtendedBytes tiny{0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x20};
  EXPECT_EQ(DecodeExtended(tiny), 0.0);
}

}  // namespace
}  // namespace velmoran
