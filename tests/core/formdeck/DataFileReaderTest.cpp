#include "core/formdeck/DataFileReader.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

using Fields = std::vector<std::string>;

TEST(SplitEntryFields, TheFirstSeparatorOfTheLineDecides) {
  EXPECT_EQ(SplitEntryFields(" Brick , 0.8 ,1800"), (Fields{"Brick", "0.8", "1800"}));
  EXPECT_EQ(SplitEntryFields("Brick\t0.8\t1800"), (Fields{"Brick", "0.8", "1800"}));
  // A comma first: the tab stays inside a field (blanks only are trimmed).
  EXPECT_EQ(SplitEntryFields("a, b\tc"), (Fields{"a", "b\tc"}));
  EXPECT_EQ(SplitEntryFields("a\tb, c"), (Fields{"a", "b, c"}));
  EXPECT_EQ(SplitEntryFields("single"), (Fields{"single"}));
  EXPECT_EQ(SplitEntryFields("a,,"), (Fields{"a", "", ""}));
}

TEST(ReadDataFileEntries, TheCountLimitsWhatIsRead) {
  const auto two = ReadDataFileEntries("2\r\nA,1\r\nB,2\r\nC,3\r\n");
  ASSERT_TRUE(two);
  ASSERT_EQ(two->size(), 2u);
  EXPECT_EQ((*two)[1], (Fields{"B", "2"}));
  EXPECT_EQ(ReadDataFileEntries("0\nA,1\n")->size(), 0u);
}

TEST(ReadDataFileEntries, ACountThatLiesCostsNothing) {
  // Larger than the lines present, absurdly large: only the lines there are read.
  EXPECT_EQ(ReadDataFileEntries("5\nA,1\nB,2")->size(), 2u);
  EXPECT_EQ(ReadDataFileEntries("2147483647\nA,1\n")->size(), 1u);
  // Negative, not a number, beyond an integer, or no first line at all: refused.
  for (const char* bad : {"-3\nA,1\n", "many\nA,1\n", "99999999999999999999\nA\n", "", "2.5\nA\nB\n"}) {
    EXPECT_FALSE(ReadDataFileEntries(bad)) << bad;
  }
}

TEST(ReadDataFileEntries, LongLinesAreCut) {
  const std::string line(1000, 'x');
  const auto entries = ReadDataFileEntries("1\n" + line + ",tail\n");
  ASSERT_TRUE(entries);
  EXPECT_EQ((*entries)[0], (Fields{std::string(255, 'x')}));
}

}  // namespace
}  // namespace velmoran
