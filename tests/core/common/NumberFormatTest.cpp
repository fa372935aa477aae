/*
 * Tests the number helpers. ChooseNumberFormat picks fixed or exponent notation, and a decimal
 * count, for a value shown with a given number of significant digits. FormatNumber turns a
 * NumberFormat and a value into text, ReadNumber and ReadNumberInf read text back, and PowerInt
 * and Log10 are checked on a few exact values.
 */
#include "core/common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmoran {
namespace {

// digits is the significant-digit count s in the notes below; fixed and decimals are the expected
// result.
struct ChooseCase {
  double value;
  int digits;
  bool fixed;
  int decimals;
};

// Decimals start as s - log10|v|, rounded. A count above s turns to exponent notation with s - 1
// decimals, and a negative count turns to fixed with none, as each row's note traces.
TEST(ChooseNumberFormat, PicksNotationAndDecimals) {
  const ChooseCase cases[] = {
      {0.0, 3, true, 1},                            // zero stops at once
      {123456.0, 3, true, 0},                       // large: no decimals
      {0.000001, 3, false, 2},                      // tiny: exponent with s-1 decimals
      {0.00001, 3, false, 2},                       // the boundary itself is tiny
      {-0.000001, 4, false, 3}, {1.0, 3, true, 3},  // d = 3 - 0
      {5.0, 3, true, 2},                            // 3 - 0.699 = 2.30 -> 2
      {50.0, 3, true, 1},                           // 3 - 1.699 = 1.30 -> 1
      {500.0, 3, true, 0},                          // 3 - 2.699 = 0.30 -> 0
      {2000.0, 3, true, 0},                         // d = -0.30 -> 0 (rounds to zero, inside)
      {9000.0, 3, true, 0},                         // d = -0.95 -> -1: |v| > 10^3
      {0.5, 3, true, 3},                            // 3 + 0.301 = 3.30 -> 3
      {0.05, 3, false, 2},                          // 3 + 1.30 = 4.30 -> 4 > s: not > 10^2, exponent
      {150.0, 2, true, 0},                          // 2 - 2.176 = -0.18 -> 0
      {350.0, 2, true, 0},                          // 2 - 2.544 = -0.54 -> -1: > 10^2
      {-123456.0, 3, true, 0},
  };
  for (const auto& c : cases) {
    const NumberFormat f = ChooseNumberFormat(c.value, c.digits);
    EXPECT_EQ(f.Fixed, c.fixed) << c.value << " " << c.digits;
    EXPECT_EQ(f.Decimals, c.decimals) << c.value << " " << c.digits;
  }
}

TEST(ChooseNumberFormat, RoundsHalvesToEven) {
  // s - ln|v|/2.3025 = 2.5 exactly when ln|v| = 0.5 * 2.3025.
  const double v = std::exp(0.5 * 2.3025);
  // 2.5 rounds to 2, the even neighbour, and not up to 3.
  EXPECT_EQ(ChooseNumberFormat(v, 3).Decimals, 2);
}

struct FormatCase {
  bool fixed;
  int decimals;
  double value;
  const char* text;
};

// ±1.0e99 prints as inf or -inf in either notation, while 2.0e100 prints as a number. This matches
// the ±1.0e99 that ReadNumberInf gives for INF.
TEST(FormatNumber, WritesTheProgramsTexts) {
  const FormatCase cases[] = {
      {true, 2, 3.14159, "3.14"},
      {true, 0, 123456.0, "123456"},
      {true, 1, -0.04, "-0.0"},
      {true, 3, 0.0, "0.000"},
      {false, 2, 1234.5, "1.23E+03"},  // four-digit exponent loses two zeros
      {false, 2, 0.000001, "1.00E-06"},
      {false, 4, 1.5e123, "1.5000E+123"},  // only one zero to drop
      {false, 3, 2.5e-300, "2.500E-300"},  // no zero after the sign
      {false, 0, 1.96e12, "2E+12"},        // one-digit mantissa
      {false, 0, -3.0e5, "-3E+05"},
      {false, 12, 1.0, "1.000000000000E+00"},
      {true, 1, 1.0e99, "inf"},
      {false, 3, 1.0e99, "inf"},
      {true, 1, -1.0e99, "-inf"},
      {false, 2, 2.0e100, "2.00E+100"},  // larger values keep their number
      {true, 0, 2.0e20, "200000000000000000000"},
      {true, -3, 2.5, "2"},  // negative decimals count as none
  };
  for (const auto& c : cases) {
    // decimals is cast to the int16_t that NumberFormat holds.
    EXPECT_EQ(FormatNumber(NumberFormat{c.fixed, static_cast<std::int16_t>(c.decimals)}, c.value), c.text) << c.value;
  }
}

// The whole text, apart from surrounding spaces, must be one decimal number. Commas, hex, inf,
// nan, a second point, a bare exponent mark, an inner space and an overflow all fail, while an
// underflow reads as 0.
TEST(ReadNumber, ReadsDecimalTexts) {
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"5.", 5.0},  // a trailing point reads as point zero
      {"1.5E-3", 0.0015},
      {"-2", -2.0},
      {"+2.5", 2.5},
      {".25", 0.25},
      {"  7  ", 7.0},
      {"1e5", 100000.0},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},  // beyond a double
      {"1e-999", 0.0},
      {"12 3", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ReadNumberInf, ReadsInfinityWords) {
  // Only the word INF, in any case and with an optional minus, maps to ±1.0e99; other texts are
  // read as numbers.
  EXPECT_EQ(ReadNumberInf("INF"), 1.0e99);
  EXPECT_EQ(ReadNumberInf("inf"), 1.0e99);
  EXPECT_EQ(ReadNumberInf("-Inf"), -1.0e99);
  EXPECT_EQ(ReadNumberInf("2.5"), 2.5);
  EXPECT_EQ(ReadNumberInf("infinity"), std::nullopt);
}

TEST(PowerInt, MultipliesAndDivides) {
  // PowerInt takes the exponent first and the base second, and a zero exponent gives 1.
  EXPECT_DOUBLE_EQ(PowerInt(3, 10.0), 1000.0);
  EXPECT_DOUBLE_EQ(PowerInt(-2, 10.0), 0.01);
  EXPECT_DOUBLE_EQ(PowerInt(0, 7.0), 1.0);
  // Log10 is only checked to within 1e-6 of the exact 3.
  EXPECT_NEAR(Log10(1000.0), 3.0, 1e-6);
}

}  // namespace
}  // namespace velmoran
