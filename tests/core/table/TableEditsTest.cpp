/*
 * Exercises the table edit functions on small ParamTable objects made by NewParamTable or by the
 * grid helper: cell texts, typed entries, fills, run insertion and deletion, variable changes,
 * copy and paste, the modified flag and the size check. Columns and runs passed to the functions
 * count from 1, while the columns vector is indexed from 0, so column 1 is columns[0]. Row 0 of a
 * column reads its name. Most checks compare cell texts after a fixed 3-decimal format is set, so
 * unset cells read "Enter value" and values read like "2.500".
 */
#include "core/table/TableEdits.h"

#include <gtest/gtest.h>

#include <functional>

#include "TableTestSupport.h"

namespace velmoran {
namespace {

using testing::TableFromGrid;

// The texts of a column's runs in fixed-point with 3 decimals.
std::vector<std::string> Column(ParamTable t, int column) {
  // The table is taken by value, so this format change never reaches the caller's table; the
  // column argument is 1-based, hence the -1.
  t.columns[static_cast<std::size_t>(column - 1)].format = {1, 3};
  std::vector<std::string> texts;
  // Runs are 1..Runs(); row 0 would give the column name instead of a value.
  for (int r = 1; r <= t.Runs(); ++r) texts.push_back(GetS(t, column, r));
  return texts;
}

// Changes the caller's table in place, unlike Column, which works on a copy.
void Fixed3(ParamTable& t) {
  for (auto& c : t.columns) c.format = {1, 3};
}

TEST(TableEditsTest, CellTexts) {
  ParamTable t = NewParamTable("D.DCK", {"A", "B", "C"}, 1);
  t.columns[1].format = {1, 2};
  t.columns[2].format = {3, 3};
  // The same value goes into every column, so only the formats differ: the default gives 1234.6,
  // {1, 2} gives 1234.57 and {3, 3} gives 1.235E+03.
  for (auto& c : t.columns) c.SetValue(1, 1234.5678);
  EXPECT_EQ(GetS(t, 0, 1), "");
  EXPECT_EQ(GetS(t, 2, 0), "B");
  EXPECT_EQ(GetS(t, 1, 1), "1234.6");  // automatic
  EXPECT_EQ(GetS(t, 2, 1), "1234.57");
  EXPECT_EQ(GetS(t, 3, 1), "1.235E+03");
  ParamTable fresh = NewParamTable("D.DCK", {"A"}, 2);
  EXPECT_EQ(Column(fresh, 1), (std::vector<std::string>{"Enter value", "Enter value"}));
}

TEST(TableEditsTest, TypedCells) {
  ParamTable t = NewParamTable("D.DCK", {"A"}, 2);
  t.modified = false;
  // Two spaces are accepted and count as a change; the cell then reads a single space.
  EXPECT_TRUE(TypeCell(t, 1, 1, "  "));
  EXPECT_EQ(GetS(t, 1, 1), " ");
  EXPECT_TRUE(t.modified);
  t.modified = false;
  // Text that is not a plain number is refused: the call returns false and the cell keeps its
  // text.
  EXPECT_FALSE(TypeCell(t, 1, 1, "12abc"));
  EXPECT_EQ(GetS(t, 1, 1), " ");
  // Spaces around a number are accepted; TypeCell returns true only when the stored value changes,
  // as the next line shows.
  EXPECT_TRUE(TypeCell(t, 1, 2, " 2.5 "));
  EXPECT_FALSE(TypeCell(t, 1, 2, "2.50"));  // the same value changes nothing
  EXPECT_EQ(t.columns[0].Value(2), 2.5);
}

TEST(TableEditsTest, AlterFills) {
  struct Case {
    FillMode mode;
    int first, last;
    double from, second;
    std::vector<std::string> texts;
  };
  // kLastValue steps evenly from `from` to `second` over first..last, so 10 to 20 over 5 runs
  // moves in steps of 2.5. kMultiplier multiplies by `second` each run (1, 2, 4, 8) and kIncrement
  // adds it (1, 3, 5, 7). Runs outside the range stay unset.
  const Case cases[] = {
      {FillMode::kLastValue, 1, 5, 10, 20, {"10.000", "12.500", "15.000", "17.500", "20.000", "Enter value"}},
      {FillMode::kMultiplier, 1, 4, 1, 2, {"1.000", "2.000", "4.000", "8.000", "Enter value", "Enter value"}},
      {FillMode::kIncrement, 1, 4, 1, 2, {"1.000", "3.000", "5.000", "7.000", "Enter value", "Enter value"}},
      // a last run beyond the table fills up to its last run
      {FillMode::kIncrement, 3, 9999, 0, 1, {"Enter value", "Enter value", "0.000", "1.000", "2.000", "3.000"}},
      // first equal to last: "Last Value" puts the first value alone
      {FillMode::kLastValue,
       2,
       2,
       7,
       99,
       {"Enter value", "7.000", "Enter value", "Enter value", "Enter value", "Enter value"}},
  };
  for (const Case& c : cases) {
    ParamTable t = NewParamTable("D.DCK", {"A"}, 6);
    // ClampRunRange bounds the range to the table's runs before the fill: (3, 9999) on 6 runs
    // becomes 3..6.
    FillValues(t, 1, ClampRunRange(c.first, c.last, t.Runs()), c.from, c.second, c.mode);
    EXPECT_EQ(Column(t, 1), c.texts);
  }
  EXPECT_EQ(ClampRunRange(0, 9999, 6).first, 1);
  EXPECT_EQ(ClampRunRange(0, 9999, 6).last, 6);
  // A last run below the first is raised to the first, so (5, 3) ends at 5.
  EXPECT_EQ(ClampRunRange(5, 3, 6).last, 5);
  ParamTable t = TableFromGrid("D.DCK", "A\n1\n2\n3\n");
  ClearValues(t, 1, {2, 3});
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"1.000", "Enter value", "Enter value"}));
}

TEST(TableEditsTest, InsertAndDeleteRuns) {
  struct Case {
    int n, after;
    std::vector<std::string> texts;
  };
  const std::string u = "Enter value";
  // A positive n inserts n unset runs after run `after`, where 0 means before run 1; a negative n
  // deletes -n runs following `after`.
  const Case cases[] = {
      {2, 3, {"1.000", "2.000", "3.000", u, u, "4.000", "5.000"}},
      {1, 0, {u, "1.000", "2.000", "3.000", "4.000", "5.000"}},
      {2, 5, {"1.000", "2.000", "3.000", "4.000", "5.000", u, u}},
      {-2, 1, {"1.000", "4.000", "5.000"}},
      {-2, 0, {"3.000", "4.000", "5.000"}},
      {-3, 4, {"1.000", "2.000"}},  // fewer than 3 follow run 4: the last 3 go
      {-4, 4, {"1.000"}},
  };
  for (const Case& c : cases) {
    ParamTable t = TableFromGrid("D.DCK", "A\tB\n1\t10\n2\t20\n3\t30\n4\t40\n5\t50\n");
    // InsertDeleteRuns returns true while runs remain.
    ASSERT_TRUE(InsertDeleteRuns(t, c.n, c.after));
    EXPECT_EQ(Column(t, 1), c.texts) << c.n << " after " << c.after;
    // RowCount, each column's values and runDeckNames all stay one longer than the number of runs.
    EXPECT_EQ(t.RowCount(), static_cast<int>(c.texts.size()) + 1);
    EXPECT_EQ(t.columns[1].values.size(), c.texts.size() + 1);
    EXPECT_EQ(t.runDeckNames.size(), c.texts.size() + 1);
  }
  ParamTable t = TableFromGrid("D.DCK", "A\n1\n2\n3\n4\n5\n");
  EXPECT_FALSE(InsertDeleteRuns(t, -5, 0));  // every run deleted: the table closes
}

TEST(TableEditsTest, VariablesKeptMovedAndNew) {
  ParamTable t = TableFromGrid("D.DCK", "A\tB\tC\n1\t2\t3\n");
  Fixed3(t);
  t.columns[2].format = {1, 1};
  // Columns come out in the order of the new names: C keeps its values and format, D is new and
  // unset, and A moves to column 3 with its value. Each column's number follows its new position.
  SetVariables(t, {"C", "D", "A"});
  ASSERT_EQ(t.Variables(), 3);
  EXPECT_EQ(GetS(t, 1, 0), "C");
  EXPECT_EQ(GetS(t, 1, 1), "3.0");  // keeps its values and format
  EXPECT_EQ(t.columns[0].number, 1);
  EXPECT_EQ(GetS(t, 2, 1), "Enter value");
  EXPECT_EQ(GetS(t, 3, 1), "1.000");
  EXPECT_EQ(t.columns[2].number, 3);
  // Removing a variable and adding it back makes a new column.
  SetVariables(t, {"C"});
  SetVariables(t, {"C", "A"});
  EXPECT_EQ(GetS(t, 2, 1), "Enter value");
}

TEST(TableEditsTest, CopyTexts) {
  ParamTable t = TableFromGrid("D.DCK", "A\tB\tC\n1\t2\t3\n4\t5\t6\n");
  Fixed3(t);
  t.columns[2].SetValue(2, TABLE_UNSET);
  // The rectangle is {first column, first run, last column, last run}. Cells are joined by tabs
  // and rows by CR LF, with no line end after the last row; row 0 gives the names.
  EXPECT_EQ(CopyText(t, {2, 1, 3, 2}), "2.000\t3.000\r\n5.000\tEnter value");
  EXPECT_EQ(CopyText(t, {1, 0, 3, 0}), "A\tB\tC");
  // Clears columns 1 and 2 of run 1 back to unset.
  ClearCells(t, {1, 1, 2, 1});
  EXPECT_EQ(CopyText(t, {1, 1, 3, 1}), "Enter value\tEnter value\t3.000");
}

TEST(TableEditsTest, PasteFillsFromTheStartCell) {
  ParamTable t = NewParamTable("D.DCK", {"A", "B", "C"}, 3);
  Fixed3(t);
  // A three-column line pasted into the last column fills only that column.
  EXPECT_FALSE(PasteText(t, 3, 1, "1\t2\t3\r\n4\t5\t6\r\n"));
  EXPECT_EQ(Column(t, 3), (std::vector<std::string>{"1.000", "4.000", "Enter value"}));
  EXPECT_EQ(Column(t, 1), (std::vector<std::string>{"Enter value", "Enter value", "Enter value"}));
  // INF in any case; the paste stops after the last run.
  EXPECT_FALSE(PasteText(t, 1, 2, "inf\t-Inf\n7\t8\n9\t10\n"));
  EXPECT_EQ(t.columns[0].Value(2), 1e99);
  EXPECT_EQ(t.columns[1].Value(2), -1e99);
  EXPECT_EQ(GetS(t, 1, 3), "7.000");
  // A bad cell stops with its 1-based row and column; cells before it keep their values.
  const auto bad = PasteText(t, 1, 1, "11\t12\n13\tx\t14\n");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->text, "Bad number in row 2 column 2");
  EXPECT_EQ(GetS(t, 2, 1), "12.000");
  // The bad cell is in the second pasted line, yet that line's first cell, 13, was already stored.
  EXPECT_EQ(GetS(t, 1, 2), "13.000");
}

// A saved table that any edit changes counts as modified, so Save writes it
// and closing asks; an edit that touches no cell leaves it as it was.
TEST(TableEditsTest, EditsMarkTheTableModified) {
  struct Case {
    const char* edit;
    std::function<void(ParamTable&)> apply;
    bool modified;
  };
  // Each case starts from a saved 2-run table. The cases expected to stay unmodified touch no
  // cell: a bad first pasted cell, a clear of run 3 beyond the runs, a zero-run insert, and the
  // same variables in the same order.
  const Case cases[] = {
      {"fill",
       [](ParamTable& t) {
         FillValues(t, 1, {1, 2}, 1, 2, FillMode::kIncrement);
       },
       true},
      {"clear values",
       [](ParamTable& t) {
         ClearValues(t, 2, {2, 2});
       },
       true},
      {"insert runs", [](ParamTable& t) { InsertDeleteRuns(t, 1, 0); }, true},
      {"delete runs", [](ParamTable& t) { InsertDeleteRuns(t, -1, 1); }, true},
      {"variables", [](ParamTable& t) { SetVariables(t, {"B"}); }, true},
      {"clear cells",
       [](ParamTable& t) {
         ClearCells(t, {1, 1, 1, 1});
       },
       true},
      {"paste", [](ParamTable& t) { PasteText(t, 1, 1, "5\t6\n"); }, true},
      {"paste of a bad first cell", [](ParamTable& t) { PasteText(t, 1, 1, "x\n"); }, false},
      {"clear outside the runs",
       [](ParamTable& t) {
         ClearCells(t, {1, 3, 2, 3});
       },
       false},
      {"no runs inserted", [](ParamTable& t) { InsertDeleteRuns(t, 0, 1); }, false},
      {"the same variables",
       [](ParamTable& t) {
         SetVariables(t, {"A", "B"});
       },
       false},
  };
  for (const Case& c : cases) {
    ParamTable t = TableFromGrid("D.DCK", "A\tB\n1\t2\n3\t4\n");
    // Building from the grid pastes the values, which marks the table modified, so the flag is
    // reset before each edit.
    t.modified = false;
    c.apply(t);
    EXPECT_EQ(t.modified, c.modified) << c.edit;
  }
}

TEST(TableEditsTest, SizeLimits) {
  // 9999 with 100 gives false; 10000 or 0 in the first place, or 101 in the second, each give
  // true.
  EXPECT_FALSE(CheckTableSize(9999, 100));
  EXPECT_TRUE(CheckTableSize(10000, 1));
  EXPECT_TRUE(CheckTableSize(0, 1));
  EXPECT_TRUE(CheckTableSize(5, 101));
}

}  // namespace
}  // namespace velmoran
