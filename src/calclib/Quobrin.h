#pragma once

// The Quobrin library's one routine, for programs that load the library.

#include <cstdint>

#if defined(_WIN32) && defined(__i386__)
#define QUOBRIN_CALL __stdcall
#elif defined(_WIN32) && defined(_M_IX86)
#define QUOBRIN_CALL __stdcall
#else
#define QUOBRIN_CALL
#endif

#if defined(_WIN32)
#define QUOBRIN_EXPORT __declspec(dllexport)
#else
#define QUOBRIN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// Writes an 80-character message into `text` and sets outputs[0] to
// inputs[0] + inputs[1]; does nothing when control[6] is -1. The length, and
// the addresses the routine does not read, are there for the caller's
// calling convention.
QUOBRIN_EXPORT void QUOBRIN_CALL QUOBRIN(char* text, std::int32_t textLength, void* unused3, const double* inputs,
                                         double* outputs, void* unused6, void* unused7, void* unused8,
                                         const std::int32_t* control, void* unused10);

// The routine's type, for callers that look it up by name.
using QuobrinFunction = void(QUOBRIN_CALL*)(char*, std::int32_t, void*, const double*, double*, void*, void*, void*,
                                            const std::int32_t*, void*);
}
