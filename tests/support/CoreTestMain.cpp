#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// ctest runs every test in a process of its own, side by side, and tests name
// their scratch folders after what they try; two tests of one suite would then
// clear each other's folder. Each process works in a scratch folder of its own.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  namespace fs = std::filesystem;
  const char* base = std::getenv("TEST_TMPDIR");
  const fs::path root = base != nullptr && *base != '\0' ? fs::path(base) : fs::temp_directory_path();
  const fs::path own = root / ("p" + std::to_string(::getpid()));
  fs::remove_all(own);
  fs::create_directories(own);
  ::setenv("TEST_TMPDIR", own.c_str(), 1);
  ::setenv("TMPDIR", own.c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  fs::remove_all(own, ignored);
  return result;
}
