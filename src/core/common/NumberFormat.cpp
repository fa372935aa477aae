#include "core/common/NumberFormat.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/common/TextUtils.h"

namespace velmoran {

double Log10(double value) { return std::log(value) / 2.3025851; }

double PowerInt(int exponent, double base) {
  double result = 1.0;
  if (exponent > 0) {
    for (int i = 0; i < exponent; ++i) result *= base;
  } else {
    for (int i = 0; i < -exponent; ++i) result /= base;
  }
  return result;
}

NumberFormat ChooseNumberFormat(double value, int significantDigits) {
  const int s = significantDigits;
  NumberFormat format;
  if (value == 0.0) return format;
  const double magnitude = std::fabs(value);
  if (magnitude <= 0.00001) {
    format.Fixed = false;
    format.Decimals = static_cast<std::int16_t>(s - 1);
    return format;
  }
  // Halves go to the even neighbour, as the default rounding mode does.
  const double d = std::nearbyint(s - std::log(magnitude) / 2.3025);
  if (d >= 0 && d <= s) {
    format.Decimals = static_cast<std::int16_t>(d);
    return format;
  }
  if (magnitude > PowerInt(s, 10.0)) {
    format.Decimals = 0;
  } else if (magnitude > PowerInt(s - 1, 10.0)) {
    format.Decimals = static_cast<std::int16_t>(s);
  } else {
    format.Fixed = false;
    format.Decimals = static_cast<std::int16_t>(s - 1);
  }
  return format;
}

namespace {

// Scientific notation with one digit before the point, at least one after it,
// and a signed four-digit exponent: "1.5000E+0003".
std::string ScientificText(double value, int decimals) {
  char mantissa[64];
  std::snprintf(mantissa, sizeof mantissa, "%.*E", decimals, value);
  std::string text(mantissa);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;  // inf or nan
  const int exponent = std::atoi(text.c_str() + e + 1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text.substr(0, e) + tail;
}

}  // namespace

std::string FormatNumber(const NumberFormat& format, double value) {
  if (std::fabs(value) == kInfValue) return value < 0 ? "-inf" : "inf";
  const int decimals = format.Decimals < 0 ? 0 : format.Decimals;
  if (format.Fixed) {
    // A field of 21 right-aligned characters whose leading blanks are removed
    // is the plain fixed text.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
  }
  std::string text = ScientificText(value, decimals == 0 ? 1 : decimals);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return text;
  // Drop up to two zeros after the exponent's sign, keeping two digits.
  for (int i = 0; i < 2; ++i) {
    if (e + 2 < text.size() && text[e + 2] == '0') text.erase(e + 2, 1);
  }
  if (decimals == 0 && e >= 2) text.erase(e - 2, 2);  // a one-digit mantissa
  return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number: optional sign, digits with an optional point (at least one
// digit), optional exponent with optional sign and at least one digit.
bool IsDecimalSyntax(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
  std::string t = TrimSpaces(text, std::string::npos);
  if (!t.empty() && t.back() == '.') t += '0';
  if (!IsDecimalSyntax(t)) return std::nullopt;
  std::string_view digits(t);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    // Values too small for a double read as zero; too large ones fail.
    if (error == std::errc::result_out_of_range && std::fabs(std::strtod(t.c_str(), nullptr)) < 1.0)
      return 0.0 * (t.front() == '-' ? -1.0 : 1.0);
    return std::nullopt;
  }
  return value;
}

std::optional<double> ReadNumberInf(std::string_view text) {
  const std::string t = UpperText(TrimSpaces(text, std::string::npos));
  if (t == "INF") return kInfValue;
  if (t == "-INF") return -kInfValue;
  return ReadNumber(text);
}

std::string ShortestNumberText(double value) {
  char buffer[32];  // enough for any double
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace velmoran
