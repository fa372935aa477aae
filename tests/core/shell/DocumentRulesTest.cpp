#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/TextFile.h"
#include "core/common/TextSearch.h"
#include "core/shell/CommentLines.h"
#include "core/shell/DeckFiles.h"
#include "core/shell/FileKinds.h"
#include "core/shell/WindowKind.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

TEST(TextFile, SavingUnchangedGivesBackTheSameBytes) {
  std::string allBytes;
  for (int c = 0; c < 256; ++c) allBytes += static_cast<char>(c);
  const std::string cases[] = {
      "a\r\nb\r\n",                     // CR LF with a final line end
      "a\nb\n",                         // LF
      "a\r\nb",                         // no final line end
      "a\nb\r\nc\n",                    // mixed: an LF file whose CR is text
      "x\ry\r\n",                       // a lone CR inside a CR LF file
      "x\ry\r",                         // CR line ends alone
      "x\r\ry",                         // the same without a final line end
      "",                               // empty
      "\r\n",                           // one empty line
      "\n\n\n",                         // empty lines
      std::string(1000, 'x') + "\r\n",  // a long line
      allBytes,                         // binary bytes
      allBytes + "\r\n" + allBytes,
  };
  for (const std::string& bytes : cases) {
    const EditorText text = SplitTextFile(bytes);
    EXPECT_EQ(JoinTextFile(text.text, text.layout), bytes) << testing::PrintToString(bytes);
  }
}

TEST(TextFile, SplitsLinesForTheEditor) {
  EXPECT_EQ(SplitTextFile("a\r\nb\r\n").text, "a\nb");
  EXPECT_EQ(SplitTextFile("a\nb\r\n").text, "a\nb\r");
  EXPECT_EQ(SplitTextFile("a\r\nb").layout, (TextLayout{true, false}));
  EXPECT_EQ(SplitTextFile("a\rb\r").text, "a\nb");  // CR alone ends a line in a file without LF
  EXPECT_EQ(SplitTextFile("a\r\rb").text, "a\n\nb");
  EXPECT_EQ(JoinTextFile("a\nb", TextLayout{}), "a\r\nb\r\n");  // new files: CR LF
}

TEST(CommentLines, CommentsOrUncommentsTheRange) {
  std::vector<std::string> lines = {"A = 1", "*\\B = 2", "C = 3", "D = 4"};
  ToggleComment(lines, 0, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"*\\A = 1", "*\\*\\B = 2", "*\\C = 3", "D = 4"}));
  // A first line with the mark uncomments only the lines that carry it.
  lines = {"*\\A = 1", "B = 2", "*\\C = 3"};
  ToggleComment(lines, 0, 2);
  EXPECT_EQ(lines, (std::vector<std::string>{"A = 1", "B = 2", "C = 3"}));
  ToggleComment(lines, 5, 7);  // outside the text: nothing
  EXPECT_EQ(lines.size(), 3u);
}

TEST(ReplaceAllText, ReplacesForwardsWithoutRescanningReplacements) {
  std::string text = "aa aa aa";
  EXPECT_EQ(ReplaceAllText(text, 3, "aa", "aaa", {}), 2u);
  EXPECT_EQ(text, "aa aaa aaa");
  text = "Cat cat CAT";
  EXPECT_EQ(ReplaceAllText(text, 0, "cat", "dog", {true, true, false}), 1u);
  EXPECT_EQ(text, "Cat dog CAT");
  text = "art cart art";
  EXPECT_EQ(ReplaceAllText(text, 0, "art", "X", {true, false, true}), 2u);
  EXPECT_EQ(text, "X cart X");
}

TEST(DeckBase, CutsTheFileNameAtItsFirstFullStopNeverTheFolder) {
  const struct {
    const char* deck;
    const char* base;
  } cases[] = {
      {"C:\\RUNS\\A.B\\DECK.DCK", "C:\\RUNS\\A.B\\DECK"},
      {"/home/j.smith/deck.v2.dck", "/home/j.smith/deck"},
      {"./a.b/deck.dck", "./a.b/deck"},
      {"/runs/deck", "/runs/deck"},
      {"/runs.old/deck", "/runs.old/deck"},
      {"deck.dck", "deck"},
      {"/runs/.dck", "/runs/"},
  };
  for (const auto& c : cases) EXPECT_EQ(DeckBase(c.deck), c.base) << c.deck;
}

class Companions : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: the tests may run in parallel processes.
    dir_ = fs::path(::testing::TempDir()) /
           (std::string("companions_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "a.b");
  }
  void Touch(const std::string& name) { std::ofstream(dir_ / name) << "x"; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(Companions, FindsRunFilesInAnyLetterCase) {
  for (const char* name : {"HOUSE.LST", "house.out", "house.OUT2", "House.plt", "house.tbl", "house.wmf", "house.dat"})
    Touch(name);
  const DeckCompanions c = FindDeckCompanions(Path("house.dck"));
  EXPECT_EQ(c.base, Path("house"));
  EXPECT_EQ(c.listing, Path("HOUSE.LST"));
  EXPECT_EQ(c.plot, Path("House.plt"));
  EXPECT_EQ(c.table, Path("house.tbl"));
  EXPECT_EQ(c.diagram, Path("house.wmf"));
  EXPECT_EQ(c.outputs, (std::vector<std::string>{Path("house.OUT2"), Path("house.out")}));

  Touch("house.bmp");  // a bitmap wins over a metafile
  EXPECT_EQ(FindDeckCompanions(Path("house.dck")).diagram, Path("house.bmp"));
  Touch("house.LST");  // an exact match wins
  EXPECT_EQ(FindDeckCompanions(Path("house.dck")).listing, Path("house.LST"));
}

TEST_F(Companions, AFullStopInAFolderIsNeverCut) {
  Touch("a.LST");
  Touch("a.b/deck.LST");
  Touch("a.b/deck.bmp");
  const DeckCompanions c = FindDeckCompanions(Path("a.b/deck.dck"));
  EXPECT_EQ(c.base, Path("a.b/deck"));
  EXPECT_EQ(c.listing, Path("a.b/deck.LST"));
  EXPECT_EQ(c.diagram, Path("a.b/deck.bmp"));
  // A base that is only a folder names nothing.
  const DeckCompanions none = FindDeckCompanions(Path(".hidden.dck"));
  EXPECT_EQ(none.listing, "");
  EXPECT_TRUE(none.outputs.empty());
  // A deck name without a full stop has no diagram, even in a folder with one.
  Touch("plain.bmp");
  EXPECT_EQ(FindDeckCompanions(Path("plain")).diagram, "");
  Touch("a.b/plain.bmp");
  EXPECT_EQ(FindDeckCompanions(Path("a.b/plain")).diagram, "");
}

TEST(FileKinds, SaveAsRowsAndOpenFilters) {
  EXPECT_EQ(SaveAsRowFor(".DEK").kind, kDeckWindow);
  EXPECT_EQ(SaveAsRowFor(".DEK").position, 3);
  EXPECT_EQ(SaveAsRowFor(".TXT").position, 10);
  EXPECT_EQ(SaveAsRowFor(".BMP").kind, 0);
  EXPECT_EQ(SaveAsRowFor(".XYZ").position, 0);
  EXPECT_EQ(OpenFilterPosition(".IDX"), 4);
  EXPECT_EQ(OpenFilterPosition(".PNX"), 10);
  EXPECT_EQ(OpenFilterPosition(".TXT"), 11);
  EXPECT_EQ(EditorKindFor(".DCK"), kDeckWindow);
  EXPECT_EQ(EditorKindFor(".DEK"), kTextWindow);
}

}  // namespace
}  // namespace velmoran
