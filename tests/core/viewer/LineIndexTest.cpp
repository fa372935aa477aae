// The line index of the large-file viewer: where lines start and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/TextSearch.h"
#include "core/viewer/LineIndex.h"

namespace velmoran {
namespace {

std::vector<std::string> LinesOf(const LineIndex& index) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < index.LineCount(); ++i) lines.emplace_back(index.Line(i));
  return lines;
}

TEST(LineIndex, LinesOfEveryLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
    std::size_t longest;
  };
  const std::vector<Case> cases = {
      {"", {}, 0},
      {"one", {"one"}, 3},
      {"one\n", {"one"}, 3},
      {"one\r\ntwo\r\n", {"one", "two"}, 3},
      {"one\r\ntwo", {"one", "two"}, 3},
      {"a\nlonger\r\n\nb", {"a", "longer", "", "b"}, 6},
      {"\n\n", {"", ""}, 0},
      // A lone CR is part of its line; only CR LF ends one.
      {"a\rb\nc\r", {"a\rb", "c\r"}, 3},
      {"\r\n", {""}, 0},
  };
  for (const Case& c : cases) {
    const LineIndex index(c.text);
    EXPECT_EQ(LinesOf(index), c.lines) << '"' << c.text << '"';
    EXPECT_EQ(index.LongestLine(), c.longest) << '"' << c.text << '"';
  }
}

TEST(LineIndex, LineOfAnOffset) {
  const std::string text = "ab\r\ncd\n\nlast";
  const LineIndex index(text);
  ASSERT_EQ(index.LineCount(), 4u);
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{0, 0}, {1, 0}, {3, 0},  {4, 1},  {6, 1},
                                                                     {7, 2}, {8, 3}, {11, 3}, {12, 3}, {500, 3}};
  for (const auto& [offset, line] : expected) EXPECT_EQ(index.LineOf(offset), line) << "offset " << offset;
  for (std::size_t i = 0; i < index.LineCount(); ++i) EXPECT_EQ(index.LineOf(index.LineStart(i)), i);
  EXPECT_EQ(index.LineStart(4), text.size());
}

TEST(LineIndex, StartsBeyondTheFirstStep) {
  // Steps of 16 bytes stand in for the 4 GiB steps of huge files; some lines
  // span several steps, so that a step holds no line start at all.
  const std::string text = "short\n" + std::string(40, 'x') + "\r\nab\n" + std::string(70, 'y') + "\nz";
  const LineIndex small(text, 4), plain(text);
  ASSERT_EQ(small.LineCount(), 5u);
  EXPECT_EQ(LinesOf(small), LinesOf(plain));
  for (std::size_t i = 0; i <= small.LineCount(); ++i) EXPECT_EQ(small.LineStart(i), plain.LineStart(i)) << i;
  for (std::size_t offset = 0; offset < text.size(); ++offset) ASSERT_EQ(small.LineOf(offset), plain.LineOf(offset));
  EXPECT_EQ(small.LongestLine(), 70u);
}

TEST(LineIndex, AHitOfASearchLiesOnTheLineThatHoldsIt) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  const LineIndex index(text);
  ASSERT_EQ(index.LineCount(), 5000u);
  const auto hit = SearchEditText(text, {0, 0}, "LINE 4321", {});
  ASSERT_TRUE(hit);
  const std::size_t line = index.LineOf(hit->start);
  EXPECT_EQ(index.Line(line), "line 4321");
  EXPECT_EQ(hit->start, index.LineStart(line));
}

}  // namespace
}  // namespace velmoran
