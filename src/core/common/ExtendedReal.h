#pragma once

// The 10-byte extended real of the binary file formats (80-bit, little-endian:
// 64-bit mantissa with its integer bit, then sign and 15-bit exponent),
// converted to and from double without relying on the compiler's long double.

namespace velmoran {

// The value of 10 stored bytes, rounded to the nearest double; values beyond
// double's range become infinities or zero.
double ReadExtended(const unsigned char* bytes);

// The 10 bytes of a double; every double is stored exactly.
void WriteExtended(double value, unsigned char* bytes);

}  // namespace velmoran
