#include "core/common/ExtendedReal.h"

#include <bit>
#include <cmath>
#include <limits>

namespace velmoran {

ExtendedBytes EncodeExtended(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);

  std::uint16_t high = 0;  // sign and exponent
  std::uint64_t mantissa = 0;
  if (exponent == 0x7FF) {  // infinity or NaN
    high = 0x7FFF;
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
  } else if (exponent != 0) {
    high = static_cast<std::uint16_t>(exponent - 1023 + 16383);
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
  } else if (fraction != 0) {
    // A subnormal double is a normal extended: shift its leading bit to the top.
    const int shift = std::countl_zero(fraction);
    mantissa = fraction << shift;
    high = static_cast<std::uint16_t>(1 - 1023 + 16383 - (shift - 11));
  }
  if (negative) high |= 0x8000;

  ExtendedBytes out{};
  for (int i = 0; i < 8; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[8] = static_cast<std::uint8_t>(high & 0xFF);
  out[9] = static_cast<std::uint8_t>(high >> 8);
  return out;
}

double DecodeExtended(const std::uint8_t* bytes) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= std::uint64_t{bytes[i]} << (8 * i);
  const int high = bytes[8] | (bytes[9] << 8);
  const bool negative = (high & 0x8000) != 0;
  const int exponent = high & 0x7FFF;

  double magnitude = 0.0;
  if (exponent == 0x7FFF) {
    const bool infinity = (mantissa << 1) == 0;
    magnitude = infinity ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
  } else if (mantissa != 0) {
    // value = mantissa * 2^(exponent - 16383 - 63); denormals use exponent 1.
    const int e = (exponent == 0 ? 1 : exponent) - 16383 - 63;
    // Round the 64-bit mantissa to 53 bits first (to nearest, ties to even),
    // so that ldexp scales an exact double. ldexp rounds again only for
    // results in the subnormal range.
    const int lead = 63 - std::countl_zero(mantissa);  // index of the top bit
    std::uint64_t m = mantissa;
    int shift = lead - 52;
    if (shift > 0) {
      const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
      const std::uint64_t half = std::uint64_t{1} << (shift - 1);
      m >>= shift;
      if (rest > half || (rest == half && (m & 1))) ++m;
    } else {
      shift = 0;
    }
    magnitude = std::ldexp(static_cast<double>(m), e + shift);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace velmoran
