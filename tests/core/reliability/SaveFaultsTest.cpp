// Every kind of save on a full disk and onto a read-only file: the save
// reports why, the previous file and its backup stay as they were, nothing
// half written is left beside them, and a document stays modified.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include "core/common/Files.h"
#include "core/formdeck/DeckWriter.h"
#include "core/package/Distributable.h"
#include "core/package/PanoraIdFile.h"
#include "core/plot/PlotFile.h"
#include "core/setup/EngineOptions.h"
#include "core/setup/SetupValues.h"
#include "core/shell/DefaultsFile.h"
#include "core/table/TableFile.h"
#include "core/table/TableModel.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;

// A full disk is simulated with InjectWriteFault; a read-only target is made by removing its write
// permission.
enum class Fault { kFullDisk, kReadOnly };

// One way of saving, together with the files its folder must hold before the save runs.
struct SaveKind {
  const char* name;
  std::string target;                         // the file the save replaces
  std::map<std::string, std::string> before;  // files in the folder before the save
  // Saves into the folder; the notice, and whether the document still counts as modified.
  std::function<std::optional<Notice>(const fs::path& folder, bool& modified)> save;
};

// The keys in before are names relative to the folder; "src/HOUSE.PNR" is the source for the
// distributable copy.
std::vector<SaveKind> Kinds() {
  return {
      {"table",
       "STUDY.TBL",
       {{"STUDY.TBL", "the table before"}},
       [](const fs::path& folder, bool& modified) {
         ParamTable table = NewParamTable("STUDY.DCK", {"A"}, 3);
         // The table is marked modified before the save so the test can check that a failed save
         // leaves the flag set.
         table.modified = true;
         auto notice = SaveTable(table, (folder / "STUDY.TBL").string());
         modified = table.modified;
         return notice;
       }},
      {"plot settings",
       "P.VPL",
       {{"P.VPL", "the plot before"}},
       [](const fs::path& folder, bool&) { return WritePlotFile((folder / "P.VPL").string(), Plot{}); }},
      {"defaults file",
       "VELMORAN.DFT",
       {{"VELMORAN.DFT", "the defaults before"}},
       [](const fs::path& folder, bool&) { return WriteDefaultsFile((folder / "VELMORAN.DFT").string(), Settings{}); }},
      {"stored defaults",
       "VELMORAN.DFT",
       {{"VELMORAN.DFT", "the defaults before"}},
       [](const fs::path& folder, bool&) { return StoreDefaultsFile((folder / "VELMORAN.DFT").string(), Settings{}); }},
      {"engine options",
       "CNFGSV.SLV",
       {{"CNFGSV.SLV", "options\r\nY\r\nN\r\nY\r\nN\r\nY\r\nN\r\nY\r\n"}, {"CNFGSV.BAK", "the backup before\r\n"}},
       [](const fs::path& folder, bool&) {
         // The existing CNFGSV.BAK must also come through the failed save unchanged.
         return WriteEngineOptionsFile((folder / "CNFGSV.SLV").string(), EngineOptions{});
       }},
      {"form deck",
       "HOUSE.PNR",
       {{"HOUSE.PNR", "CONSTANTS 1\r\nTAU = 8\r\n"}, {"HOUSE.BAK", "the backup before\r\n"}},
       [](const fs::path& folder, bool&) {
         const std::string deck = (folder / "HOUSE.PNR").string();
         // Written onto itself, as Save does: the backup comes first.
         const WriteDeckResult result = WriteDeckFile(WriteDeckRequest{deck, false, deck, {}}, LineCodec{});
         // Turns success into no notice, so a save that wrongly succeeds fails the has_value
         // check.
         return result.ok ? std::nullopt : result.notice;
       }},
      {"distributable defaults",
       "PANORAID.DFT",
       {{"PANORAID.DFT", "the package defaults before"}},
       [](const fs::path& folder, bool&) {
         return WriteDistribDefaults(folder.string(), DistribDefaults{"Title", "Author", "C:\\RUNS", {"A.PNR"}});
       }},
      {"distributable form deck",
       "HOUSE.PNR",
       {{"HOUSE.PNR", "the packaged deck before"}, {"src/HOUSE.PNR", "*FORM\r\nTAU = 1\r\n"}},
       [](const fs::path& folder, bool&) {
         std::vector<std::string> written;
         // Copies src/HOUSE.PNR over the HOUSE.PNR already in the folder.
         return CopyFormDeck((folder / "src" / "HOUSE.PNR").string(), folder.string(), false, written);
       }},
  };
}

class SaveFaults : public ::testing::TestWithParam<Fault> {
 protected:
  // Clears the injected fault even when the test body leaves early, so it cannot affect later
  // tests.
  void TearDown() override { InjectWriteFault(std::nullopt); }
};

TEST_P(SaveFaults, EveryKindKeepsThePreviousFileAndSaysWhy) {
  const Fault fault = GetParam();
  for (const SaveKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // A folder per fault: the two cases may run at the same time.
    const fs::path folder = fs::absolute(::testing::TempDir()) /
                            (fault == Fault::kReadOnly ? "savefaults_readonly" : "savefaults_fulldisk") / kind.name;
    // Removes anything left in the folder by an earlier run, so the leftover check only sees this
    // save's files.
    fs::remove_all(folder);
    // Also creates src, which is why directories are accepted as entries below.
    fs::create_directories(folder / "src");
    for (const auto& [name, bytes] : kind.before) std::ofstream(folder / name, std::ios::binary) << bytes;
    const fs::path target = folder / kind.target;
    // Only read permission is left, so writing the target fails.
    if (fault == Fault::kReadOnly) fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    if (fault == Fault::kFullDisk) InjectWriteFault(std::errc::no_space_on_device);
    // Kinds whose lambda ignores the flag leave it true, so only the table save tests it in
    // earnest.
    bool modified = true;
    const std::optional<Notice> notice = kind.save(folder, modified);
    // The fault is cleared and write access restored before any assertion runs. A failing ASSERT
    // therefore leaves neither active, and the folder can still be removed later.
    InjectWriteFault(std::nullopt);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(notice.has_value());
    // The notice must name the cause of the failure.
    EXPECT_NE(notice->text.find(fault == Fault::kFullDisk ? "No space left on device" : "read-only"), std::string::npos)
        << notice->text;
    // The notice must also name the target file.
    EXPECT_NE(notice->text.find(kind.target), std::string::npos) << notice->text;
    EXPECT_TRUE(modified);
    for (const auto& [name, bytes] : kind.before)
      EXPECT_EQ(ReadFileBytes((folder / name).string()).value_or("<missing>"), bytes) << name;
    // Every file in the folder must be one that was there before, so no temporary file or new
    // backup may be left beside them.
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_TRUE(entry.is_directory() || kind.before.count(entry.path().filename().string()))
          << "left behind: " << entry.path();
  }
}

// Runs the test once per fault, and 560 names the two runs "FullDisk" and "ReadOnly".
INSTANTIATE_TEST_SUITE_P(Reliability, SaveFaults, ::testing::Values(Fault::kFullDisk, Fault::kReadOnly),
                         [](const ::testing::TestParamInfo<Fault>& p) {
                           return p.param == Fault::kFullDisk ? "FullDisk" : "ReadOnly";
                         });

}  // namespace
}  // namespace velmoran
