#include "core/formdeck/SourceLineKinds.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

TEST(SourceLineLook, ColoursEachKindOfLine) {
  const struct {
    const char* line;
    SourceLineLook look;
  } cases[] = {
      {"*|#TAU = 8", {1, 1}},  // a line of a hidden section
      {"*|Time constant|h|h|0|1|0|100|3", {0, 0}},
      {"* a comment", {2, 2}},
      {"*\\TAU = 8", {2, 2}},   // commented out
      {"constants 3", {3, 3}},  // deck lines: CONSTANTS take the keyword style
      {"EQUATIONS 2", {3, 1}},  // EQUATIONS the disabled-command style
      {"TAU = 8", {3, std::nullopt}},
      {"", {3, std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(SourceLineLookFor(c.line), c.look) << c.line;
}

}  // namespace
}  // namespace velmoran
