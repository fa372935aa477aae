/*
 * Tests the engine options file CNFGSV.SLV, whose lines two to eight each hold one yes/no option
 * in their first character. ParseEngineOptions and RewriteEngineOptionLines work on lines of text,
 * and ReadEngineOptions and WriteEngineOptions work on the file in a folder. A write first keeps
 * the previous file as CNFGSV.BAK, writes with "\r\n" line ends and finds the file in any letter
 * case. A missing file, or a backup that cannot be written, gives a notice.
 */
#include "core/setup/EngineOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../help/TempFolder.h"
#include "core/common/Files.h"

namespace velmoran {
namespace {

using testing::TempFolder;

// A header line, the seven option lines, then a ninth line that is not an option.
constexpr const char* kNineLines =
    "SOLVIK engine options\r\n"
    "Y Display simulation status\r\n"
    "y Write engine header\r\n"
    "N Write printer labels\r\n"
    "Y Write output units\r\n"
    "n Check for unlinked subroutines\r\n"
    "Y Check input-output connections\r\n"
    "N Print warning messages\r\n"
    "a ninth line\r\n";

TEST(EngineOptions, ReadsFirstCharacterOfLinesTwoToEightInAnyCase) {
  const auto options = ParseEngineOptions(SplitLines(kNineLines));
  // Lowercase 'y' reads as on and lowercase 'n' as off, the same as their capitals.
  EXPECT_EQ(options, (EngineOptions{true, true, false, true, false, true, false}));
}

TEST(EngineOptions, MissingAndEmptyLinesReadOffAndTakeTheChosenLetter) {
  const std::vector<std::string> lines{"head", "Y one", "", "Y three"};
  EXPECT_EQ(ParseEngineOptions(lines), (EngineOptions{true, false, true, false, false, false, false}));
  const auto rewritten = RewriteEngineOptionLines(lines, EngineOptions{false, true, true, true, true, true, true});
  EXPECT_EQ(rewritten, (std::vector<std::string>{"head", "N one", "Y", "Y three", "Y", "Y", "Y", "Y"}));
  // Options switched on in a short file read back on.
  EXPECT_EQ(ParseEngineOptions(rewritten), (EngineOptions{false, true, true, true, true, true, true}));
}

TEST(EngineOptions, RewriteKeepsPreviousFileAsBackupAndDropsNinthLine) {
  TempFolder dir("cnfgsv_rewrite");
  dir.Write("CNFGSV.SLV", kNineLines);
  dir.Write("CNFGSV.BAK", "an old backup\r\n");
  const EngineOptions options{false, false, true, true, true, true, true};
  // No notice means the write succeeded.
  ASSERT_FALSE(WriteEngineOptions(dir.Path(), options));

  // The old backup is replaced by the file as it was before the write.
  EXPECT_EQ(*ReadFileBytes(dir.File("CNFGSV.BAK")), kNineLines);
  EXPECT_EQ(*ReadFileBytes(dir.File("CNFGSV.SLV")),
            "SOLVIK engine options\r\n"
            "N Display simulation status\r\n"
            "N Write engine header\r\n"
            "Y Write printer labels\r\n"
            "Y Write output units\r\n"
            "Y Check for unlinked subroutines\r\n"
            "Y Check input-output connections\r\n"
            "Y Print warning messages\r\n");
  EXPECT_EQ(ReadEngineOptions(dir.Path()).options, options);
}

TEST(EngineOptions, FileFoundInAnyLetterCase) {
  TempFolder dir("cnfgsv_case");
  dir.Write("cnfgsv.slv", "x\nY\nY\nY\nY\nY\nY\nY\n");
  ASSERT_FALSE(WriteEngineOptions(dir.Path(), EngineOptions{}));
  // The lowercase file is rewritten in place, and its "\n" line ends come back as "\r\n".
  EXPECT_EQ(*ReadFileBytes(dir.File("cnfgsv.slv")), "x\r\nN\r\nN\r\nN\r\nN\r\nN\r\nN\r\nN\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("CNFGSV.SLV")));
}

TEST(EngineOptions, MissingFileGivesTheNotice) {
  TempFolder dir("cnfgsv_missing");
  const auto read = ReadEngineOptions(dir.Path());
  EXPECT_FALSE(read.options);
  EXPECT_EQ(read.notice,
            (Notice{"Please put the CNFGSV.SLV file in the VELMORAN directory", kNoticeInformation, true}));
  // Writing into a folder without the file gives the same notice as reading it.
  EXPECT_EQ(WriteEngineOptions(dir.Path(), EngineOptions{}), read.notice);
}

TEST(EngineOptions, BackupThatCannotBeWrittenLeavesTheFileAsItWas) {
  TempFolder dir("cnfgsv_blocked");
  dir.Write("CNFGSV.SLV", kNineLines);
  // A folder in the backup's place cannot be replaced by a file.
  dir.Write("CNFGSV.BAK/keep", "x");
  const auto notice = WriteEngineOptions(dir.Path(), EngineOptions{});
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->kind, kNoticeError);
  EXPECT_NE(notice->text.find("are unchanged"), std::string::npos);
  // The backup failed, so the options file must still hold its earlier bytes.
  EXPECT_EQ(*ReadFileBytes(dir.File("CNFGSV.SLV")), kNineLines);
}

}  // namespace
}  // namespace velmoran
