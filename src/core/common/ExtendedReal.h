#pragma once

#include <array>
#include <cstdint>

namespace velmoran {

// The 10-byte extended-precision real of the program's binary files: a 64-bit
// mantissa with an explicit leading bit, a 15-bit exponent biased by 16383 and
// a sign, little-endian. Converted bit by bit so that no platform's
// `long double` layout matters.
using ExtendedBytes = std::array<std::uint8_t, 10>;

// Exact for every double (an extended holds more bits than a double).
ExtendedBytes EncodeExtended(double value);

// Rounds to the nearest double; values beyond the double range become
// infinities, those below it zero or a subnormal. An unnormal (leading bit
// clear with a non-zero exponent) is read as its value; NaNs stay NaNs.
double DecodeExtended(const std::uint8_t* bytes);
inline double DecodeExtended(const ExtendedBytes& bytes) { return DecodeExtended(bytes.data()); }

}  // namespace velmoran
