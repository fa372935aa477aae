// The one file layer: what it refuses to read, and how it writes so that a
// failed save never costs the previous file.
#include "core/common/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace velmoran {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::absolute(::testing::TempDir()) /
           (std::string("files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    InjectWriteFault(std::nullopt);
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::string Read(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }
  // Names in the folder other than these: left-over temporary files.
  std::vector<std::string> Others(const fs::path& folder, const std::set<std::string>& known) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder))
      if (!known.count(entry.path().filename().string())) others.push_back(entry.path().filename().string());
    return others;
  }
  fs::path dir_;
};

TEST_F(FilesTest, OnlyRegularFilesWithinTheCapAreRead) {
  const std::string deck = Write("deck.dck", "A = 1\r\n");
  fs::create_symlink(deck, dir_ / "link.dck");
  EXPECT_EQ(ReadFileChecked((dir_ / "link.dck").string()).bytes, "A = 1\r\n");  // a link to a file is read

  const std::string fifo = (dir_ / "pipe.dck").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (dir_ / "huge.txt").string();
  Write("huge.txt", "");
  fs::resize_file(huge, kMaxTextFileSize + 1);  // sparse: costs no disk
  const struct {
    std::string path;
    std::string notice;
  } refused[] = {
      {"/dev/zero", "/dev/zero is not a regular file."},  // used to be read until the memory ran out
      {fifo, fifo + " is not a regular file."},           // used to block for ever
      {dir_.string(), dir_.string() + " is not a regular file."},
      {huge, huge + " is too large to read: " + std::to_string(kMaxTextFileSize + 1) + " bytes, at most " +
                 std::to_string(kMaxTextFileSize) + "."},
      {(dir_ / "none.dck").string(), "Cannot open file " + (dir_ / "none.dck").string() + "."},
  };
  for (const auto& c : refused) {
    const auto start = std::chrono::steady_clock::now();
    const FileRead read = ReadFileChecked(c.path);
    EXPECT_FALSE(read) << c.path;
    EXPECT_EQ(read.notice.text, c.notice);
    EXPECT_EQ(read.notice.kind, kNoticeError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.path << " was read";
    ASSERT_TRUE(ReadRefusal(c.path)) << c.path;
    EXPECT_EQ(ReadRefusal(c.path)->text, c.notice);
  }
  // A format with a smaller cap passes its own.
  const FileRead capped = ReadFileChecked(deck, 6);
  EXPECT_TRUE(capped.tooLarge);
  EXPECT_EQ(capped.size, 7u);
  EXPECT_FALSE(ReadRefusal(deck, 7));
}

TEST_F(FilesTest, AFullDiskLeavesThePreviousFileWholeAndSaysSo) {
  const std::string target = Write("HOUSE.PNR", "the previous deck\r\n");
  InjectWriteFault(std::errc::no_space_on_device);
  const auto error = SaveFileAtomically(target, std::string(10000, 'x'));
  InjectWriteFault(std::nullopt);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "Cannot write " + target + ": No space left on device.");
  EXPECT_EQ(Read(target), "the previous deck\r\n");
  EXPECT_EQ(Others(dir_, {"HOUSE.PNR"}), std::vector<std::string>{});  // no temporary file left
}

TEST_F(FilesTest, ASaveWritesThroughASymbolicLink) {
  fs::create_directories(dir_ / "real");
  fs::create_directories(dir_ / "links");
  const std::string real = (dir_ / "real" / "deck.dck").string();
  Write("real/deck.dck", "old\r\n");
  const fs::path link = dir_ / "links" / "deck.dck";
  fs::create_symlink("../real/deck.dck", link);  // relative, as links usually are

  ASSERT_EQ(SaveFileAtomically(link.string(), "new\r\n"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(link));  // still a link, not a plain file in its place
  EXPECT_EQ(Read(real), "new\r\n");
  EXPECT_EQ(FollowLinks(link.string()), (dir_ / "links" / "../real/deck.dck").string());
  EXPECT_EQ(Others(dir_ / "real", {"deck.dck"}), std::vector<std::string>{});
  EXPECT_EQ(Others(dir_ / "links", {"deck.dck"}), std::vector<std::string>{});

  // A dangling link makes the file it names.
  fs::create_symlink("../real/new.dck", dir_ / "links" / "new.dck");
  ASSERT_EQ(SaveFileAtomically((dir_ / "links" / "new.dck").string(), "made"), std::nullopt);
  EXPECT_EQ(Read((dir_ / "real" / "new.dck").string()), "made");
}

TEST_F(FilesTest, AReadOnlyFileIsRefusedNotReplaced) {
  const std::string target = Write("locked.dck", "keep\r\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto error = SaveFileAtomically(target, "changed");
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "Cannot write " + target + ": the file is read-only.");
  EXPECT_EQ(Read(target), "keep\r\n");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0444));

  // Not a file at all.
  fs::create_directories(dir_ / "folder.dck");
  const auto folder = SaveFileAtomically((dir_ / "folder.dck").string(), "x");
  ASSERT_TRUE(folder);
  EXPECT_NE(folder->find("it is not a regular file"), std::string::npos);

  // A writable file keeps its permissions across the rename.
  const std::string shared = Write("shared.dck", "a");
  fs::permissions(shared, fs::perms(0640));
  ASSERT_EQ(SaveFileAtomically(shared, "b"), std::nullopt);
  EXPECT_EQ(fs::status(shared).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Read(shared), "b");
}

TEST_F(FilesTest, FolderNamesListsEachFolderOnce) {
  Write("Room.BMP", "");
  FolderNames names;
  EXPECT_EQ(names.FindPathAnyCase((dir_ / "ROOM.bmp").string()), (dir_ / "Room.BMP").string());
  EXPECT_EQ(names.FindPathAnyCase((dir_ / "none.bmp").string()), std::nullopt);
  // Made after the listing: the listing is reused, not taken again for each
  // name it lacks, so only an exact name finds the new file.
  Write("Late.BMP", "");
  EXPECT_EQ(names.FindPathAnyCase((dir_ / "late.bmp").string()), std::nullopt);
  EXPECT_EQ(names.FindPathAnyCase((dir_ / "Late.BMP").string()), (dir_ / "Late.BMP").string());
  EXPECT_EQ(FolderNames().FindPathAnyCase((dir_ / "late.bmp").string()), (dir_ / "Late.BMP").string());
}

}  // namespace
}  // namespace velmoran
