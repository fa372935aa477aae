/*
 * Tests the reader that takes the list of needed libraries from an ELF file's dynamic section. It
 * also tests the filter that separates base system libraries from libraries to bundle. On Linux
 * the running test binary, read through /proc/self/exe, serves as real ELF input. Damaged or
 * foreign bytes must come back empty instead of leading the reader past the end of the bytes.
 */
#include "core/package/ElfFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/common/Files.h"
#include "core/package/LibraryBundle.h"

namespace velmoran {
namespace {

#ifdef __linux__
TEST(ElfFile, ReadsTheLibrariesThisProgramNeeds) {
  const auto bytes = ReadFileBytes("/proc/self/exe");
  ASSERT_TRUE(bytes);
  const auto dynamic = ReadElfDynamic(*bytes);
  ASSERT_TRUE(dynamic);
  // Matches by prefix because needed entries carry a version suffix, e.g. "libc.so.6" starts with
  // "libc.so".
  auto has = [&dynamic](std::string_view prefix) {
    return std::any_of(dynamic->needed.begin(), dynamic->needed.end(),
                       [prefix](const std::string& n) { return n.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("libc.so"));
  EXPECT_TRUE(has("libstdc++.so"));
}
#endif

TEST(ElfFile, ForeignOrDamagedBytesReadAsNothing) {
  EXPECT_FALSE(ReadElfDynamic(""));
  EXPECT_FALSE(ReadElfDynamic("#!/bin/sh\necho hi\n"));
#ifdef __linux__
  const std::string bytes = *ReadFileBytes("/proc/self/exe");
  // Cut anywhere, the headers never lead outside the bytes.
  for (std::size_t size : {std::size_t(4), std::size_t(60), std::size_t(700), bytes.size() / 3})
    (void)ReadElfDynamic(std::string_view(bytes).substr(0, size));
  std::string garbled = bytes;
  for (std::size_t i = 32; i < 64; ++i) garbled[i] = '\xFF';  // program header table far away
  EXPECT_FALSE(ReadElfDynamic(garbled));
#endif
}

TEST(LibraryBundle, BaseSystemLibrariesStay) {
  for (const char* name : {"libc.so.6", "libstdc++.so.6", "libGL.so.1", "libX11.so.6", "libxcb.so.1",
                           "ld-linux-x86-64.so.2", "libfontconfig.so.1"})
    EXPECT_TRUE(IsBaseSystemLibrary(name)) << name;
  // libxcb-icccm must be bundled although libxcb stays, so a bare "libxcb" prefix would not
  // separate them.
  for (const char* name : {"libQt6Core.so.6", "libicuuc.so.72", "libxcb-icccm.so.4", "libcrypto.so.3"})
    EXPECT_FALSE(IsBaseSystemLibrary(name)) << name;
}

}  // namespace
}  // namespace velmoran
