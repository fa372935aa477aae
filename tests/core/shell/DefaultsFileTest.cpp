/*
 * Tests the fixed-layout defaults file. It checks that encoding writes exactly 5452 bytes with
 * every field at a set offset, that decoding reads them back, and that an optional tail of button
 * entries after the fixed records is decoded. It also checks that damaged files are refused and
 * that the file is found in and round-tripped through a folder. ByteTable builds the expected
 * bytes by hand, independent of the encoder, so each offset is checked against a written-out
 * layout. SampleSettings and SampleTable describe the same content, one as a record and one as
 * bytes.
 */
#include "core/shell/DefaultsFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/common/Files.h"

namespace velmoran {
namespace {

// Builds a defaults file from the byte table: each field placed at its offset.
class ByteTable {
 public:
  // The buffer starts all zero, so every byte not written by Int or Str is expected to be zero.
  explicit ByteTable(std::size_t size) : bytes_(size, '\0') {}
  ByteTable& Int(std::size_t offset, std::size_t size, std::int64_t value) {
    // Writes the value lowest byte first into size bytes. For example, Int(16, 2, 12) puts 0x0C at
    // 16 and 0x00 at 17.
    for (std::size_t i = 0; i < size; ++i) bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return *this;
  }
  ByteTable& Str(std::size_t offset, const std::string& text) {
    // A length-prefixed field: one count byte, then the text. The rest of the field stays zero.
    bytes_[offset] = static_cast<char>(text.size());
    bytes_.replace(offset + 1, text.size(), text);
    return *this;
  }
  ByteTable& Append(const std::string& more) {
    bytes_ += more;
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// One 256-byte tail entry in the same count-then-text form as Str.
std::string Entry(const std::string& text) {
  std::string e(256, '\0');
  e[0] = static_cast<char>(text.size());
  e.replace(1, text.size(), text);
  return e;
}

// Four bytes, least significant first: Le32(3) gives 03 00 00 00.
std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// Must stay in step with SampleTable field for field. Any field left unset here keeps the Settings
// default.
Settings SampleSettings() {
  Settings s;
  s.General.Units = 2;
  s.General.IncludeHeader = 0;
  s.General.IncludeSimulationCard = 1;
  s.General.FontSize = 12;
  s.General.FontIndex = 4;
  s.Commands.Compile = "fl32 /c";
  s.Commands.Rebuild = "make all";
  s.Commands.UserCommand = "echo hi";
  s.Paths.EngineDir = "/opt/solvik";
  s.Paths.KaprinDir = "/opt/kaprin";
  s.Paths.LombexDir = "/opt/lombex";
  s.Paths.VarnosteDir = "/opt/varnoste";
  s.Paths.QuilDir = "/opt/quil";
  s.Paths.TablonDir = "/opt/tablon";
  s.Paths.ButtonEntries[0] = "viewer";
  s.Paths.EditorColours = {0x000000FFu, 0x00808080u, 0x00008000u, 0x00FF0000u};
  s.Paths.EditorStyles = {1, 0, 2, 3};
  return s;
}

ByteTable SampleTable() {
  ByteTable t(kDefaultsFileSize);
  // Units, IncludeHeader and IncludeSimulationCard take four bytes each at 0, 4 and 8, and the
  // font fields take two bytes at 16 and 18. SampleSettings never sets the byte at 12, so a
  // default Settings must encode 1 there.
  t.Int(0, 4, 2).Int(4, 4, 0).Int(8, 4, 1).Int(12, 1, 1).Int(16, 2, 12).Int(18, 2, 4);
  // The command strings sit 256 bytes apart, from 20 to 276 to 532.
  t.Str(20, "fl32 /c").Str(276, "make all").Str(532, "echo hi");
  // The six directory strings also sit 256 apart, from 2324 to 3604.
  t.Str(2324, "/opt/solvik").Str(2580, "/opt/kaprin").Str(2836, "/opt/lombex").Str(3092, "/opt/varnoste");
  t.Str(3348, "/opt/quil").Str(3604, "/opt/tablon");
  // 4116 holds 5 although SampleSettings sets no count, so the encoder writes it itself. Five
  // 256-byte entries from 4120 end at 5400, where four colours and then four styles follow.
  t.Int(4116, 4, 5).Str(4120, "viewer");
  t.Int(5400, 4, 0xFF).Int(5404, 4, 0x808080).Int(5408, 4, 0x8000).Int(5412, 4, 0xFF0000);
  t.Int(5416, 4, 1).Int(5420, 4, 0).Int(5424, 4, 2).Int(5428, 4, 3);
  return t;
}

TEST(DefaultsFile, WritesEachFieldAtItsOffset) {
  const std::string written = EncodeDefaults(SampleSettings());
  ASSERT_EQ(written.size(), 5452u);
  EXPECT_EQ(written, SampleTable().bytes());
}

TEST(DefaultsFile, ReadsTheFixedRecordsAndEmptiesTheLinkEntries) {
  // The second argument is the file name that notices report.
  const DefaultsRead read = DecodeDefaults(SampleTable().bytes(), "VELMORAN.DFT");
  ASSERT_TRUE(read.settings);
  EXPECT_FALSE(read.notice);
  Settings expected = SampleSettings();
  expected.Paths.ButtonEntries[0].clear();  // without a tail, every entry is empty
  EXPECT_EQ(*read.settings, expected);
}

TEST(DefaultsFile, TailReplacesEntriesAndTakesGlyphPaths) {
  const std::string glyphDir = ::testing::TempDir() + "/dft_glyph";
  std::filesystem::create_directories(glyphDir);
  const std::string glyph = glyphDir + "/link.bmp";
  std::ofstream(glyph) << "BM";
  const std::string missing = glyphDir + "/missing.bmp";

  ByteTable t = SampleTable();
  // The tail holds a count of 3 and three entries; a 0x01 byte splits a program from its bitmap
  // path. The eight 0x11 bytes and ten 0x22 bytes become the reserved words and reserved bytes.
  t.Append(Le32(3))
      .Append(Entry(std::string("viewer\x01") + glyph))
      .Append(Entry(std::string("editor\x01") + missing))
      .Append(Entry("plain"))
      .Append(std::string(8, '\x11'))
      .Append(std::string(10, '\x22'));
  const DefaultsRead read = DecodeDefaults(t.bytes(), "VELMORAN.DFT");
  ASSERT_TRUE(read.settings);
  const Settings& s = *read.settings;
  EXPECT_EQ(s.Paths.ButtonEntries[0], "viewer");
  EXPECT_EQ(s.ButtonGlyphFiles[0], glyph);
  // A bitmap path is kept only when the file exists. Entries past the count stay empty.
  EXPECT_EQ(s.Paths.ButtonEntries[1], "editor");  // the bitmap is missing: no glyph
  EXPECT_EQ(s.ButtonGlyphFiles[1], "");
  EXPECT_EQ(s.Paths.ButtonEntries[2], "plain");
  EXPECT_EQ(s.Paths.ButtonEntries[3], "");
  EXPECT_EQ(s.Paths.ReservedWords[0], 0x11111111u);
  EXPECT_EQ(s.Paths.ReservedBytes[9], 0x22);
  // The program never writes the tail back.
  EXPECT_EQ(EncodeDefaults(s).size(), 5452u);
}

TEST(DefaultsFile, DamagedFilesGiveANoticeNamingTheFile) {
  const std::string full = SampleTable().bytes();
  const std::string cases[] = {
      full.substr(0, 5451),                // shorter than the records
      full + Le32(2) + Entry("only one"),  // tail claims two entries
      full + Le32(0xFFFFFFFFu),            // negative count
      full + std::string("\x01\x00", 2),   // a count cut short
  };
  // Each case must yield no settings and an error notice that names the given file and says
  // "damaged".
  for (const auto& bytes : cases) {
    const DefaultsRead read = DecodeDefaults(bytes, "/prog/VELMORAN.DFT");
    EXPECT_FALSE(read.settings);
    ASSERT_TRUE(read.notice);
    EXPECT_EQ(read.notice->kind, kNoticeError);
    EXPECT_NE(read.notice->text.find("/prog/VELMORAN.DFT"), std::string::npos);
    EXPECT_NE(read.notice->text.find("damaged"), std::string::npos);
  }
}

TEST(DefaultsFile, MissingFileAndRoundTripThroughTheFolder) {
  const std::string dir = ::testing::TempDir() + "/dft_folder";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  DefaultsRead missing = ReadDefaultsFile(dir);
  // An empty folder gives a notice asking for the file to be copied into that folder.
  ASSERT_TRUE(missing.notice);
  EXPECT_EQ(missing.notice->text, "Please copy the VELMORAN.DFT file into the " + dir + " directory.");

  // Written under another letter case, it is still found.
  const Settings defaults = DefaultSettings(dir);
  // The lower-case name checks that the lookup ignores letter case.
  ASSERT_FALSE(WriteDefaultsFile(dir + "/velmoran.dft", defaults));
  DefaultsRead read = ReadDefaultsFile(dir);
  ASSERT_TRUE(read.settings);
  EXPECT_EQ(*read.settings, defaults);
  // DefaultSettings puts the given folder in EngineDir and a fixed compile command in Compile.
  EXPECT_EQ(read.settings->Paths.EngineDir, dir);
  EXPECT_EQ(read.settings->Commands.Compile, "\\F32\\BIN\\FL32.EXE /c");
}

}  // namespace
}  // namespace velmoran
