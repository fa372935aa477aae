#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmoran {

// How a number is written: fixed-point or exponent notation, with Decimals
// digits after the decimal point.
struct NumberFormat {
  bool Fixed = true;
  std::int16_t Decimals = 1;

  bool operator==(const NumberFormat&) const = default;
};

// The value that "INF" stands for.
inline constexpr double kInfValue = 1.0E+99;

double Log10(double value);
double PowerInt(int exponent, double base);

// Picks fixed or exponent notation so that a value shows about
// significantDigits significant digits.
NumberFormat ChooseNumberFormat(double value, int significantDigits);

// The text of a value in the given format; 1.0E+99 exactly is "inf".
std::string FormatNumber(const NumberFormat& format, double value);

// The shortest text that reads back as the same double ("0.25", "1e+20").
std::string ShortestNumberText(double value);

// The decimal conversion of the whole text; a text ending in "." reads as if
// a "0" followed. Blanks around the number are allowed. Nothing on failure.
std::optional<double> ReadNumber(std::string_view text);

// As ReadNumber, but "INF" and "-INF" (any case) read as plus or minus 1.0E+99.
std::optional<double> ReadNumberInf(std::string_view text);

}  // namespace velmoran
