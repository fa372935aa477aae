#include "core/table/TablePrint.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

TEST(TablePrintTest, ColumnsSplitIntoGroupsThatFitThePage) {
  using Groups = std::vector<std::pair<int, int>>;
  EXPECT_EQ(PaperColumnWidth(99), 123);
  // Margins 2 x 10 = 20: 20 + 30 + 30 = 80 < 100 fits, a third column would make 110.
  EXPECT_EQ(PrintColumnGroups({30, 30, 30, 30, 30}, 10, 100), (Groups{{0, 1}, {2, 3}, {4, 4}}));
  // A sum that reaches the page width exactly does not fit.
  EXPECT_EQ(PrintColumnGroups({40, 40}, 10, 100), (Groups{{0, 0}, {1, 1}}));
  // A column wider than the page still gets a group of its own.
  EXPECT_EQ(PrintColumnGroups({500, 10, 10}, 10, 100), (Groups{{0, 0}, {1, 2}}));
  EXPECT_TRUE(PrintColumnGroups({}, 10, 100).empty());
}

}  // namespace
}  // namespace velmoran
