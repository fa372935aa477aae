// Replays the fuzz seeds and every kept finding through the readers, so a
// finding once fixed stays fixed in the normal test run (and under the
// sanitizers of the test command's second build).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../fuzz/FuzzTargets.h"

namespace velmoran::fuzz {
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FuzzReplay, EverySeedAndFindingReadsWithoutHarm) {
  const std::filesystem::path root = VELMORAN_FUZZ_DIR;
  for (const Target* target = kTargets; target->name; ++target) {
    SCOPED_TRACE(target->name);
    int seeds = 0;
    for (const char* kind : {"corpus", "findings"}) {
      const std::filesystem::path folder = root / kind / target->name;
      if (!std::filesystem::is_directory(folder)) continue;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        SCOPED_TRACE(entry.path().string());
        target->run(Bytes(entry.path()));
        seeds += kind == std::string_view("corpus") ? 1 : 0;
      }
    }
    // A reader without seeds would be fuzzed from nothing.
    EXPECT_GT(seeds, 0);
  }
}

TEST(FuzzReplay, CutAndFlippedSeedsReadWithoutHarm) {
  // Cheap stand-ins for the fuzzer's first mutations: every seed cut short and
  // with bytes flipped, so the test command covers the readers' error paths.
  const std::filesystem::path root = std::filesystem::path(VELMORAN_FUZZ_DIR) / "corpus";
  for (const Target* target = kTargets; target->name; ++target) {
    SCOPED_TRACE(target->name);
    for (const auto& entry : std::filesystem::directory_iterator(root / target->name)) {
      const std::string bytes = Bytes(entry.path());
      for (std::size_t cut : {std::size_t{0}, std::size_t{1}, bytes.size() / 3, bytes.size() / 2, bytes.size() - 1})
        if (cut < bytes.size()) target->run(std::string_view(bytes).substr(0, cut));
      std::string flipped = bytes;
      for (std::size_t i = 0; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
      target->run(flipped);
    }
  }
}

}  // namespace
}  // namespace velmoran::fuzz
