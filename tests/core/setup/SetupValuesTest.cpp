/*
 * Tests the mapping between a flat SetupValues set and a Settings record, the stored defaults file
 * that adds a tail of button links after the fixed records, and the named custom colours. Sample()
 * builds one value set shared by the tests. ApplySetupValues writes it into a record and
 * SetupValuesFrom must give it back unchanged. EncodeStoredDefaults and StoreDefaultsFile write
 * the record, and ReadDefaultsFile must return it whole, including programs and bitmap paths.
 */
#include "core/setup/SetupValues.h"

#include <gtest/gtest.h>

#include "../help/TempFolder.h"
#include "core/common/Files.h"

namespace velmoran {
namespace {

using testing::TempFolder;

SetupValues Sample() {
  SetupValues v;
  v.units = 2;
  v.includeHeader = false;
  v.includeSimulationCard = true;
  v.compile = "cc -c";
  v.rebuild = "make";
  v.userCommand = "echo hi";
  // The six directories fill the record in order: the first becomes EngineDir and the last
  // TablonDir.
  v.directories = {"/opt/solvik", "/k", "/l", "/v", "/q", "/t"};
  // The links include an empty and a blank entry. Index 3 lands in ButtonEntries[3].
  v.links = {"/usr/bin/viewer", "", "  ", "/usr/bin/sheet"};
  v.fontSize = 14;
  v.fontIndex = 4;
  v.colours = {1, 2, 3, 0xFFFFFF};
  v.styles = {0, 1, 2, 3};
  return v;
}

TEST(SetupValues, ApplyFillsRecordsAndResetsReservedFields) {
  Settings s = DefaultSettings("/x");
  // The reserved fields and the fifth button entry are preset to other values so the test can show
  // that applying resets them. Reserved1 becomes 1, and Reserved3, the reserved strings and the
  // fifth entry, which has no link in the value set, are cleared.
  s.General.Reserved1 = 7;
  s.General.Reserved3 = {1, 2, 3};
  s.Commands.Reserved[2] = "old";
  s.Paths.ReservedDir = "old";
  s.Paths.ButtonEntries[4] = "fifth";
  ApplySetupValues(Sample(), s);
  EXPECT_EQ(s.General.Units, 2);
  EXPECT_EQ(s.General.IncludeHeader, 0);
  EXPECT_EQ(s.General.IncludeSimulationCard, 1);
  EXPECT_EQ(s.General.Reserved1, 1);
  EXPECT_EQ(s.General.Reserved3, (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.General.FontSize, 14);
  EXPECT_EQ(s.General.FontIndex, 4);
  EXPECT_EQ(s.Commands.UserCommand, "echo hi");
  EXPECT_EQ(s.Commands.Reserved[2], "");
  EXPECT_EQ(s.Paths.EngineDir, "/opt/solvik");
  EXPECT_EQ(s.Paths.TablonDir, "/t");
  EXPECT_EQ(s.Paths.ReservedDir, "");
  EXPECT_EQ(s.Paths.ButtonEntries[3], "/usr/bin/sheet");
  EXPECT_EQ(s.Paths.ButtonEntries[4], "");
  EXPECT_EQ(s.Paths.EditorStyles, (std::array<std::int32_t, 4>{0, 1, 2, 3}));
  // What was applied shows again unchanged.
  EXPECT_EQ(SetupValuesFrom(s), Sample());
}

TEST(SetupValues, ShownValues) {
  Settings s = DefaultSettings("/x");
  // A FontSize of 0 in the record is shown as 10. A button entry holding a program, the separator
  // and a bitmap is shown as the program part only.
  s.General.FontSize = 0;
  s.General.Units = 1;
  s.Paths.ButtonEntries[0] = std::string("prog") + kGlyphSeparator + "/a.bmp";
  const SetupValues v = SetupValuesFrom(s);
  EXPECT_EQ(v.fontSize, 10);
  EXPECT_EQ(v.units, 1);
  EXPECT_EQ(v.links[0], "prog");
}

TEST(SetupValues, StoredFileKeepsFixedRecordsAndAddsTheLinkTail) {
  TempFolder dir("store_tail");
  const std::string glyph = dir.Write("b1.bmp", "BM");
  Settings s = DefaultSettings(dir.Path());
  ApplySetupValues(Sample(), s);
  s.ButtonGlyphFiles[0] = glyph;

  const std::string bytes = EncodeStoredDefaults(s);
  // The fixed records are kDefaultsFileSize (5452) bytes. The tail adds a 4-byte count, five
  // 256-byte entries, then 8 and 10 more bytes: 5452 + 4 + 1280 + 8 + 10 = 6754.
  ASSERT_EQ(bytes.size(), kDefaultsFileSize + 4 + 5 * 256 + 8 + 10);
  // The fixed records: entry 1 holds the program, 0x01 and the bitmap; entry 2
  // (no program, no bitmap) is empty; ButtonCount is 5.
  const std::string entry1 = "/usr/bin/viewer" + std::string(1, kGlyphSeparator) + glyph;
  // The first button entry starts at 4120 with a one-byte length and its text from 4121. Entry 2
  // at 4376 has length 0, and 4116 holds the count 5 in little-endian order.
  EXPECT_EQ(static_cast<unsigned char>(bytes[4120]), entry1.size());
  EXPECT_EQ(bytes.substr(4121, entry1.size()), entry1);
  EXPECT_EQ(bytes[4120 + 256], '\0');
  EXPECT_EQ(bytes.substr(4116, 4), std::string("\x05\0\0\0", 4));
  // The tail: the count, then the same entries.
  EXPECT_EQ(bytes.substr(5452, 4), std::string("\x05\0\0\0", 4));
  EXPECT_EQ(bytes.substr(5456, 256), bytes.substr(4120, 256));
  EXPECT_EQ(bytes.substr(5456 + 3 * 256, 256), bytes.substr(4120 + 3 * 256, 256));
  // Everything up to the tail is what the fixed-record writer gives.
  Settings fixed = s;
  // The fixed part equals what EncodeDefaults gives once entry 1 already holds the program, the
  // separator and the bitmap path. The stored form therefore merges the glyph path into the entry
  // text.
  fixed.Paths.ButtonEntries[0] = entry1;
  EXPECT_EQ(bytes.substr(0, kDefaultsFileSize), EncodeDefaults(fixed));

  // Written and read back as at the next start: programs and bitmap survive.
  ASSERT_FALSE(StoreDefaultsFile(DefaultsFilePath(dir.Path()), s));
  const DefaultsRead read = ReadDefaultsFile(dir.Path());
  ASSERT_TRUE(read.settings);
  EXPECT_EQ(read.settings->Paths.ButtonEntries, s.Paths.ButtonEntries);
  EXPECT_EQ(read.settings->ButtonGlyphFiles, s.ButtonGlyphFiles);
  EXPECT_EQ(*read.settings, s);
}

TEST(SetupValues, CustomColoursAreTheNamedFormColours) {
  const auto colours = NamedCustomColours();
  // Entries run from ColorA upward by index, so index 9 is ColorJ and index 13 is ColorN, each
  // with eight hex digits.
  EXPECT_EQ(colours[0].entry, "ColorA=00000000");
  EXPECT_EQ(colours[1].entry, "ColorB=000000FF");  // red in the low byte
  EXPECT_EQ(colours[2].entry, "ColorC=00FF0000");  // blue
  EXPECT_EQ(colours[9].entry, "ColorJ=00800000");  // navy
  EXPECT_EQ(colours[13].entry, "ColorN=00FFFFFF");
  EXPECT_EQ(colours[3].value, 0x008000u);  // green
}

}  // namespace
}  // namespace velmoran
