/*
 * Tests project index files. SplitIndexFields cuts an entry line into file, picture and help-file
 * fields. ParseIndexFile reads three heading lines, then pairs of lines each holding an entry's
 * text and its fields. ResolveIndexName and ResolveIndexEntry turn those fields into paths under
 * the index file's folder and note which files exist. ReadIndexFile wraps parsing and returns a
 * not-found notice instead of an index.
 */
#include "core/help/IndexFile.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "core/common/Files.h"

namespace velmoran {
namespace {

using testing::TempFolder;

// The first two fields end at a blank or a comma, and a run of these counts as one separator. The
// rest of the line, trimmed, is the third field with each comma turned into a blank. So "c, d"
// gives "c" plus two blanks plus "d".
TEST(SplitIndexFields, BlanksAndCommasSeparateTheFirstTwoFields) {
  const struct {
    const char* line;
    IndexFields expected;
  } cases[] = {
      {"ROOM.PNR, room.bmp", {"ROOM.PNR", "room.bmp", ""}},
      {"ROOM.PNR,room.bmp,room.txt", {"ROOM.PNR", "room.bmp", "room.txt"}},
      {"   a.pnr    b.bmp    my help file.txt   ", {"a.pnr", "b.bmp", "my help file.txt"}},
      {"a.pnr,,b.bmp", {"a.pnr", "b.bmp", ""}},
      {"a.pnr", {"a.pnr", "", ""}},
      {"", {"", "", ""}},
      {"  ,  ", {"", "", ""}},
      {"a b c, d", {"a", "b", "c  d"}},  // a comma counts as a blank in the third field too
      {"a\tb c", {"a\tb", "c", ""}},     // only the blank separates
      {"sub\\HOUSE.PNR", {"sub\\HOUSE.PNR", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitIndexFields(c.line), c.expected) << c.line;
}

TEST(SplitIndexFields, CutsLongFields) {
  // Each field is cut to 255 characters. The rest of the long first word is dropped rather than
  // moved on, so "b" is still the picture.
  const IndexFields f = SplitIndexFields(std::string(300, 'a') + " b");
  EXPECT_EQ(f.File.size(), 255u);
  EXPECT_EQ(f.Picture, "b");
}

TEST(ParseIndexFile, HeadingsThenTwoLinesPerEntry) {
  const std::string crlf =
      "Projects\r\nof the demo\r\nChoose one\r\nRoom\r\nROOM.DCK, room.bmp\r\nHouse\r\n  HOUSE.PNR house.bmp "
      "House notes.txt \r\n";
  std::string lf = crlf;
  // Erasing the first byte of each "\r\n" leaves "\n" endings, and the LF copy must parse the same
  // way.
  for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
  for (const std::string& bytes : {crlf, lf}) {
    const IndexFile index = ParseIndexFile(bytes);
    EXPECT_EQ(index.Headings, (std::array<std::string, 3>{"Projects", "of the demo", "Choose one"}));
    ASSERT_EQ(index.Entries.size(), 2u);
    EXPECT_EQ(index.Entries[0].Text, "Room");
    EXPECT_EQ(index.Entries[0].Fields, (IndexFields{"ROOM.DCK", "room.bmp", ""}));
    EXPECT_EQ(index.Entries[1].Text, "House");
    EXPECT_EQ(index.Entries[1].Fields, (IndexFields{"HOUSE.PNR", "house.bmp", "House notes.txt"}));
  }
}

TEST(ParseIndexFile, ShortAndUnevenFiles) {
  EXPECT_TRUE(ParseIndexFile("").Entries.empty());
  EXPECT_EQ(ParseIndexFile("").Headings, (std::array<std::string, 3>{}));

  // With fewer than three lines, the headings fill from the front and the rest stay empty.
  const IndexFile two = ParseIndexFile("One\r\nTwo\r\n");
  EXPECT_EQ(two.Headings, (std::array<std::string, 3>{"One", "Two", ""}));
  EXPECT_TRUE(two.Entries.empty());

  // A last entry without its second line is listed with no file.
  const IndexFile open = ParseIndexFile("a\r\nb\r\nc\r\nLonely\r\n");
  ASSERT_EQ(open.Entries.size(), 1u);
  EXPECT_EQ(open.Entries[0].Text, "Lonely");
  EXPECT_EQ(open.Entries[0].Fields, IndexFields{});

  // Empty lines at the end make no empty entries.
  const IndexFile trailing = ParseIndexFile("a\r\nb\r\nc\r\nRoom\r\nROOM.DCK\r\n\r\n\r\n\r\n");
  EXPECT_EQ(trailing.Entries.size(), 1u);
}

// A name is relative unless it contains a colon or starts with either kind of slash. The empty
// name counts as not relative.
TEST(IsRelativeName, NoColonAndNoLeadingSeparator) {
  EXPECT_TRUE(IsRelativeName("ROOM.PNR"));
  EXPECT_TRUE(IsRelativeName("sub/ROOM.PNR"));
  EXPECT_TRUE(IsRelativeName("..\\ROOM.PNR"));
  EXPECT_FALSE(IsRelativeName("/x/ROOM.PNR"));
  EXPECT_FALSE(IsRelativeName("\\x\\ROOM.PNR"));
  EXPECT_FALSE(IsRelativeName("C:ROOM.PNR"));
  EXPECT_FALSE(IsRelativeName(""));
}

class ResolveIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("ROOM.PNR", "*PANORA\r\n");
    folder.Write("room.bmp", "BM");
    folder.Write("sub/HOUSE.PNR", "*PANORA\r\n");
    folder.Write("House notes.txt", "Notes.\r\n");
    // The index file is empty, because only its folder matters to resolution.
    index = folder.Write("PROJECTS.IDX", "");
    // The working directory is elsewhere: nothing may depend on it.
    previous = WorkingDirectory();
    SetWorkingDirectory(::testing::TempDir());
  }
  // This runs even after a failed assertion, so later tests get their working directory back.
  void TearDown() override { SetWorkingDirectory(previous); }

  TempFolder folder{"resolve"};
  std::string index;
  std::string previous;
};

TEST_F(ResolveIndex, RelativeNamesJoinTheIndexFolderOnce) {
  EXPECT_EQ(ResolveIndexName(index, "ROOM.PNR"), folder.File("ROOM.PNR"));
  // A relative folder part is kept once, under the index folder.
  EXPECT_EQ(ResolveIndexName(index, "sub/HOUSE.PNR"), folder.File("sub/HOUSE.PNR"));
  // A backslash is read as a folder separator, giving the same path as the slash form.
  EXPECT_EQ(ResolveIndexName(index, "sub\\HOUSE.PNR"), folder.File("sub/HOUSE.PNR"));
  // Names written in another letter case find the file.
  EXPECT_EQ(ResolveIndexName(index, "room.pnr"), folder.File("ROOM.PNR"));
  EXPECT_EQ(ResolveIndexName(index, "sub/house.pnr"), folder.File("sub/HOUSE.PNR"));
  // Missing files keep the joined name; absolute names stay as written.
  EXPECT_EQ(ResolveIndexName(index, "NOWHERE.PNR"), folder.File("NOWHERE.PNR"));
  // An absolute name is returned as written, and an empty name stays empty.
  EXPECT_EQ(ResolveIndexName(index, folder.File("ROOM.PNR")), folder.File("ROOM.PNR"));
  EXPECT_EQ(ResolveIndexName(index, ""), "");
}

TEST_F(ResolveIndex, RelativeIndexPathIsMadeAbsolute) {
  // A relative index path is taken against the working directory at the time of the call, which is
  // set here to the index's folder.
  SetWorkingDirectory(folder.Path());
  EXPECT_EQ(ResolveIndexName("PROJECTS.IDX", "ROOM.PNR"), folder.File("ROOM.PNR"));
}

TEST_F(ResolveIndex, EntryFlagsFollowTheFiles) {
  // Without a third field, HelpFile is empty and HelpFileExists is false.
  const ResolvedEntry comma = ResolveIndexEntry(index, SplitIndexFields("ROOM.PNR, room.bmp"));
  EXPECT_TRUE(comma.FileExists);
  EXPECT_TRUE(comma.PictureExists);
  EXPECT_FALSE(comma.HelpFileExists);
  EXPECT_EQ(comma.HelpFile, "");

  const ResolvedEntry blanks =
      ResolveIndexEntry(index, SplitIndexFields("sub/HOUSE.PNR nopicture.bmp  House notes.txt "));
  EXPECT_TRUE(blanks.FileExists);
  EXPECT_FALSE(blanks.PictureExists);
  EXPECT_TRUE(blanks.HelpFileExists);
  EXPECT_EQ(blanks.HelpFile, folder.File("House notes.txt"));

  // Each flag is checked on its own, so a missing deck file does not hide a picture that exists.
  const ResolvedEntry missing = ResolveIndexEntry(index, SplitIndexFields("NOWHERE.PNR room.bmp"));
  EXPECT_FALSE(missing.FileExists);
  EXPECT_TRUE(missing.PictureExists);
}

TEST(ReadIndexFile, ReadsTheFileOrNamesTheMissingOne) {
  TempFolder folder("read");
  const std::string path = folder.Write("P.IDX", "A\r\nB\r\nC\r\nRoom\r\nROOM.DCK\r\n");
  const IndexRead read = ReadIndexFile(path);
  ASSERT_TRUE(read.index);
  EXPECT_EQ(read.index->Entries.size(), 1u);
  EXPECT_FALSE(read.notice);

  const IndexRead missing = ReadIndexFile(folder.File("NONE.IDX"));
  EXPECT_FALSE(missing.index);
  ASSERT_TRUE(missing.notice);
  EXPECT_EQ(missing.notice->text, "File " + folder.File("NONE.IDX") + " was not found.");
  EXPECT_EQ(missing.notice->kind, kNoticeError);
  // This notice has no closing full stop, unlike the one ReadIndexFile gives.
  EXPECT_EQ(MissingEntryFileNotice("x.pnr").text, "File x.pnr was not found");
}

}  // namespace
}  // namespace velmoran
