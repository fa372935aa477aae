/*
 * Converts the 10-byte extended real by hand. ReadExtended assembles the little-endian mantissa
 * and the sign and exponent word, then scales the mantissa with ldexp. WriteExtended splits a
 * double with frexp into a 64-bit mantissa whose top bit is set and a biased exponent.
 */
#include "core/common/ExtendedReal.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmoran {

namespace {
constexpr int kBias = 16383;
}

double ReadExtended(const unsigned char* bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | bytes[i];
  const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);
  double value;
  // An all-ones exponent means infinity when the fraction bits below the integer bit are zero; any
  // other fraction gives a NaN.
  if (exponent == 0x7FFF) {
    value = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  } else {
    // Denormals have the exponent of the smallest normal number.
    const int power = (exponent == 0 ? 1 : exponent) - kBias - 63;
    // Example: 1.0 is stored as mantissa 0x8000000000000000 with exponent 16383, which gives 2^63
    // × 2^(16383 − 16383 − 63) = 1.
    value = std::ldexp(static_cast<double>(mantissa), power);
  }
  return negative ? -value : value;
}

void WriteExtended(double value, unsigned char* bytes) {
  std::uint64_t mantissa = 0;
  unsigned top = std::signbit(value) ? 0x8000u : 0u;
  if (std::isnan(value)) {
    mantissa = 0xC000000000000000ull;
    top |= 0x7FFFu;
  } else if (std::isinf(value)) {
    mantissa = 0x8000000000000000ull;
    top |= 0x7FFFu;
  } else if (value != 0) {
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
    mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    top |= static_cast<unsigned>(exponent - 1 + kBias);
  }
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(mantissa >> (8 * i));
  bytes[8] = static_cast<unsigned char>(top & 0xFFu);
  bytes[9] = static_cast<unsigned char>(top >> 8);
}

}  // namespace velmoran
