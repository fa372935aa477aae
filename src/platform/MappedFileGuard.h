#pragma once

#include <cstddef>

namespace velmoran {

// A mapped file that another program cuts short leaves pages behind its new
// end; reading them raises SIGBUS, which ends the program. Registered
// ranges are guarded: such a page is replaced by a page of zeros and the
// read goes on. Faults outside every registered range take their usual course.
// Returns false when the range could not be registered (too many at once).
bool GuardMappedRange(const void* start, std::size_t length);
void UnguardMappedRange(const void* start);

}  // namespace velmoran
