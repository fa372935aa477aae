/*
 * Tests the plot axis helpers with fixed numbers. They cover proposing rounded limits, tick counts
 * and decimals from a data range, and formatting tick labels. They cover building linear and
 * logarithmic tick lists with labelled marks, and mapping values to pixels with a clamp. They also
 * cover splitting scientific labels into a base and an exponent. A change in rounding, clamping or
 * notation shows up here as a changed number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/plot/PlotAxis.h"

namespace velmoran {
namespace {

// Each row gives a data range and the expected limits, interval count and decimals. For example,
// 0..4.3 widens to 0..4.5, which is 9 steps of 0.5 with one decimal.
TEST(PlotAxis, Proposals) {
  const struct {
    double dataMin, dataMax;
    double min, max;
    int count, decimals;
  } cases[] = {
      {0, 4.3, 0, 4.5, 9, 1},
      {0.012, 0.087, 0.01, 0.09, 8, 3},
      {20, 85, 20, 90, 7, 0},
      {-3.2, 7.9, -4, 8, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataMin);
    const AxisProposal p = ProposeAxis(c.dataMin, c.dataMax);
    EXPECT_TRUE(p.rounded);
    EXPECT_NEAR(p.min, c.min, 1e-12);
    EXPECT_NEAR(p.max, c.max, 1e-12);
    EXPECT_EQ(p.count, c.count);
    EXPECT_EQ(p.decimals, c.decimals);
  }
}

TEST(PlotAxis, ConstantAndEmptyRangesAreNotRounded) {
  const AxisProposal constant = ProposeAxis(7.25, 7.25);
  EXPECT_FALSE(constant.rounded);
  // A constant value gets a band of 0.5 on either side, so 7.25 gives 6.75..7.75, and the result
  // is not marked rounded.
  EXPECT_EQ(constant.min, 6.75);
  EXPECT_EQ(constant.max, 7.75);
  EXPECT_EQ(constant.count, 5);
  // No Y column: the start values stay as they are.
  const AxisProposal none = ProposeAxis(1.0E60, -1.0E60);
  EXPECT_FALSE(none.rounded);
  EXPECT_EQ(none.min, 1.0E60);
  // A wide range gets 3 decimals.
  EXPECT_EQ(ProposeAxis(0, 2.0E6).decimals, 3);
}

TEST(PlotAxis, AxisValueTextShowsDecimalsPlusOneDigits) {
  // The notation depends on the value. 4.5 with 1 decimal stays fixed point, while 0.09 with 3
  // decimals comes out in E notation.
  EXPECT_EQ(AxisValueText(4.5, 1), "4.5");
  EXPECT_EQ(AxisValueText(0.09, 3), "9.000E-02");
  EXPECT_EQ(AxisValueText(20, 0), "20");
  EXPECT_EQ(AxisValueText(0, 1), "0.0");
}

// Collects tick values so that a whole list can be compared with one EXPECT_EQ.
std::vector<double> Values(const std::vector<AxisTick>& ticks) {
  std::vector<double> v;
  for (const auto& t : ticks) v.push_back(t.value);
  return v;
}

// Keeps only the ticks flagged as labelled, which are the ones that carry text.
std::vector<double> Labelled(const std::vector<AxisTick>& ticks) {
  std::vector<double> v;
  for (const auto& t : ticks) {
    if (t.labelled) v.push_back(t.value);
  }
  return v;
}

TEST(PlotAxis, LinearTicksEndAtTheMaximum) {
  EXPECT_EQ(Values(LinearTicks(0, 10, 5)), (std::vector<double>{0, 2, 4, 6, 8, 10}));
  // 0..1 in 3 steps gives no round values. The list still ends at exactly 1, and all 4 ticks are
  // labelled.
  const auto uneven = LinearTicks(0, 1, 3);
  ASSERT_EQ(uneven.size(), 4u);
  EXPECT_EQ(uneven.back().value, 1.0);
  EXPECT_EQ(Labelled(uneven).size(), 4u);
  // An empty range gives the single tick 5.
  EXPECT_EQ(Values(LinearTicks(5, 5, 5)), std::vector<double>{5});
  // The span 2e308 exceeds the largest double, yet the ticks still fall exactly at the quarter
  // points, so the step must be found without overflowing.
  EXPECT_EQ(Values(LinearTicks(-1e308, 1e308, 4)), (std::vector<double>{-1e308, -5e307, 0, 5e307, 1e308}));
}

TEST(PlotAxis, LogTicksOverSixDecadesArePowersOfTen) {
  const auto ticks = LogTicks(1, 1e6);
  EXPECT_EQ(Values(ticks), (std::vector<double>{1, 10, 100, 1e3, 1e4, 1e5, 1e6}));
  EXPECT_EQ(Labelled(ticks), Values(ticks));
}

TEST(PlotAxis, LogTicksOverTwoDecadesHaveEveryMantissa) {
  const auto ticks = LogTicks(1, 100);
  std::vector<double> expected;
  for (int j = 1; j <= 9; ++j) expected.push_back(j);
  for (int j = 1; j <= 10; ++j) expected.push_back(10.0 * j);
  ASSERT_EQ(ticks.size(), expected.size());
  // Compared with a tolerance, because the tick values are computed rather than written out.
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i].value, expected[i], 1e-9) << i;
  EXPECT_EQ(Labelled(ticks), (std::vector<double>{1, 10, 100}));
}

TEST(PlotAxis, LogTicksFromAnOddStart) {
  // 0.5 to 20: the start is labelled, then 0.6 ... 0.9, 1 (labelled), 2 ... 10, 20.
  const auto ticks = LogTicks(0.5, 20);
  EXPECT_EQ(ticks.front().value, 0.5);
  EXPECT_TRUE(ticks.front().labelled);
  EXPECT_NEAR(ticks[1].value, 0.6, 1e-12);
  EXPECT_EQ(ticks.back().value, 20);
  EXPECT_EQ(Labelled(ticks).size(), 3u);  // 0.5, 1, 10
  // A log axis cannot start at zero or below, so no ticks come back.
  EXPECT_TRUE(LogTicks(0, 10).empty());
  EXPECT_TRUE(LogTicks(-1, 10).empty());
}

TEST(PlotAxis, ValueToPixelIsLimited) {
  // 5 lies halfway through 0..10, so over pixels 100..400 it lands at 100 + 0.5 × 300 = 250.
  EXPECT_EQ(ValueToPixel(5, 0, 10, false, 100, 400), 250);
  EXPECT_EQ(ValueToPixel(5, 0, 10, false, 225, 20), 123);  // y grows downward; halves to even
  // Values far outside the frame stop at ±32600 instead of overflowing. The sign follows the
  // screen direction, so on a downward y axis a huge value goes to -32600.
  EXPECT_EQ(ValueToPixel(1e12, 0, 10, false, 100, 400), 32600);
  EXPECT_EQ(ValueToPixel(-1e12, 0, 10, false, 100, 400), -32600);
  EXPECT_EQ(ValueToPixel(1e12, 0, 10, false, 225, 20), -32600);
  // On a log axis, 100 is two of the four decades from 1 to 1e4, so it lands halfway, at 200.
  EXPECT_EQ(ValueToPixel(100, 1, 1e4, true, 0, 400), 200);
  // Zero and negative values have no logarithm, so they are placed as if far below the minimum.
  EXPECT_EQ(ValueToPixel(0, 1, 1e4, true, 0, 400), -32600);
  EXPECT_EQ(ValueToPixel(-5, 1, 1e4, true, 0, 400), -32600);
  EXPECT_EQ(ValueToPixel(-5, 1, 1e4, true, 225, 20), 32600);  // below the frame, as zero is
  // A range wider than the largest double still spreads the values over the frame.
  EXPECT_EQ(ValueToPixel(0, -1e308, 1e308, false, 225, 20), 123);
  EXPECT_EQ(ValueToPixel(1e308, -1e308, 1e308, false, 225, 20), 20);
  EXPECT_EQ(ValueToPixel(-5e307, -1e308, 1e308, false, 100, 400), 175);
  // LogDecades counts whole decades: 1 to 1e6 is 6.
  EXPECT_EQ(LogDecades(1, 1e6), 6);
}

}  // namespace
}  // namespace velmoran

namespace velmoran {
namespace {

TEST(PlotAxis, ScientificLabelsSplitIntoBaseAndExponent) {
  const struct {
    const char* text;
    AxisLabelParts parts;
  } cases[] = {
      {"1.5E+03", {"1.5x10", "3"}}, {"1E-02", {"10", "-2"}},  {"-1E+12", {"-10", "12"}},
      {"2.0E+00", {"2.0x10", "0"}}, {"12.50", {"12.50", ""}}, {"-3E-10", {"-3x10", "-10"}},
  };
  // The base ends in x10 and the exponent loses its plus sign and leading zeros. A mantissa of
  // exactly 1 is dropped, so 1E-02 becomes 10 with exponent -2. Plain numbers get an empty
  // exponent.
  for (const auto& c : cases) EXPECT_EQ(SplitAxisLabel(c.text), c.parts) << c.text;
}

}  // namespace
}  // namespace velmoran
