#include "core/package/Distributable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../help/TempFolder.h"
#include "core/common/Files.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/DeckFileAccess.h"
#include "core/formdeck/DeckParser.h"
#include "core/package/PackageFiles.h"
#include "core/package/PanoraIdFile.h"

namespace velmoran {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kFixtures = fs::path(VELMORAN_FIXTURES) / "package";

}  // namespace

void PrintTo(const MissingFile& file, std::ostream* os) { *os << file.name << " (in " << file.deck << ")"; }

namespace {

// The files below a folder, by relative name.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Distributable, FormDeckCopiedWithTheFilesItNames) {
  TempFolder target("copy_golden");
  std::vector<std::string> written;
  ASSERT_FALSE(CopyFormDeck((kFixtures / "copy/input/FORM.PNR").string(), target.Path(), false, written));
  const fs::path expected = kFixtures / "copy/expected";
  ASSERT_EQ(Listing(target.Path()), Listing(expected));
  for (const std::string& name : Listing(expected))
    EXPECT_EQ(ReadFileBytes(target.File(name)), ReadFileBytes((expected / name).string())) << name;
  // Each file once, the deck after the files its lines name.
  EXPECT_EQ(written, (std::vector<std::string>{"front_view.bmp", "WALLS.DAT", "HOUSE RESULTS.O1", "extra.dat",
                                               "FORM.PNR", "FORM.HLP"}));
}

TEST(Distributable, EncodedCopyLeavesNoPlainDeck) {
  TempFolder target("copy_encoded");
  std::vector<std::string> written;
  ASSERT_FALSE(CopyFormDeck((kFixtures / "copy/input/FORM.PNR").string(), target.Path(), true, written));
  EXPECT_FALSE(FindFileAnyCase(target.Path(), "FORM.PNR"));
  const auto encoded = ReadTextLines(target.File("FORM.PNX"));
  const auto plain = ReadTextLines((kFixtures / "copy/expected/FORM.PNR").string());
  ASSERT_TRUE(encoded && plain);
  ASSERT_EQ(encoded->size(), plain->size());
  EXPECT_NE((*encoded)[0], (*plain)[0]);
  for (std::size_t i = 0; i < plain->size(); ++i) EXPECT_EQ(DecodeLine((*encoded)[i], kDefaultKeyNumber), (*plain)[i]);
}

// The package's copy of a deck whose files have blanks in their names and
// lie in folders reads back as a form with every file found beside it.
TEST(Distributable, PackagedDeckWithBlanksInFileNamesReadsBackWhole) {
  TempFolder source("blank_names");
  TempFolder target("blank_names_target");
  const auto bitmap = ReadFileBytes((fs::path(VELMORAN_FIXTURES) / "../../demo/HOUSEPIC.BMP").string());
  ASSERT_TRUE(bitmap);
  source.Write("pics/my house.bmp", *bitmap);
  source.Write("data/wall types.dat", "2\r\nConcrete, 1.4\r\nBrick, 0.8\r\n");
  source.Write("out dir/my results.o1", "results\r\n");
  const std::string deck = source.Write("FORM.PNR",
                                        "*PANORA\r\n"
                                        "*|<PICTURE> \"pics/my house.bmp\" LEFT\r\n"
                                        "CONSTANTS 1\r\n"
                                        "COND = 1.4\r\n"
                                        "*|<Wall|data/wall types.dat|1|2|0\r\n"
                                        "ASSIGN \"out dir/my results.o1\" 10\r\n"
                                        "*|?Results|0\r\n"
                                        "END\r\n");
  std::vector<std::string> written;
  ASSERT_FALSE(CopyFormDeck(deck, target.Path(), false, written));
  EXPECT_EQ(Listing(target.Path()),
            (std::vector<std::string>{"FORM.PNR", "my results.o1", "my_house.bmp", "wall types.dat"}));

  const FormDeck form = ReadFormDeck(target.File("FORM.PNR"), DiskFileAccess(target.Path()));
  ASSERT_EQ(form.errorCode, 0);
  ASSERT_TRUE(form.notices.empty()) << form.notices.front().text;
  const Picture* picture = nullptr;
  const FileInput* results = nullptr;
  for (const FormItem& item : form.items) {
    if (item.kind == ItemKind::kPicture) picture = &item.As<Picture>();
    if (item.kind == ItemKind::kFileInput) results = &item.As<FileInput>();
  }
  ASSERT_TRUE(picture && results);
  EXPECT_FALSE(picture->isText);
  EXPECT_TRUE(SameFile(picture->path, target.File("my_house.bmp")));
  EXPECT_GT(picture->width, 0);
  ASSERT_EQ(form.dataFiles.size(), 1u);
  EXPECT_EQ(form.dataFiles[0].entries.size(), 2u);
  EXPECT_EQ(results->file, "my results.o1");
}

// A program folder with a stand-in program and some runtime files, and an
// engine folder with others.
// Named after the test: the tests of this file may run at the same time.
std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

struct Folders {
  TempFolder program{"distrib_program_" + TestName()};
  TempFolder engine{"distrib_engine_" + TestName()};
  TempFolder target{"distrib_target_" + TestName()};
  Settings settings = DefaultSettings("");

  Folders() {
    const std::string exe = program.Write("velmoran", "#!/bin/sh\n");
    fs::permissions(exe, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    program.Write("CNFGSV.SLV", "options\r\n");
    program.Write("libquobrin.so", "library");
    program.Write("SOLVIK.exe", "engine here");
    engine.Write("SOLVIK.exe", "engine there");
    engine.Write("Month1.dat", "months");
    engine.Write("units.lab", "units");
    program.Write("demo/ROOM.PNR", "*PANORA\r\nASSIGN ROOM.O1 10\r\n");
    settings.Paths.EngineDir = engine.Path();
    settings.Paths.ButtonCount = 3;
  }

  DistribRequest Request(bool createDistrib) const {
    DistribRequest r;
    r.targetDir = target.Path() + "/";
    r.files = {"  " + program.File("demo/ROOM.PNR"), "   "};
    r.createDistrib = createDistrib;
    r.programFile = program.File("velmoran");
    r.programDir = program.Path();
    return r;
  }
};

TEST(Distributable, FullPackageHoldsProgramRuntimeFilesAndDefaults) {
  Folders f;
  const DistribResult result = MakeDistributable(f.Request(true), f.settings);
  ASSERT_FALSE(result.notice) << result.notice->text;
  // In the order of the runtime list; the program folder before the engine's.
  EXPECT_EQ(result.written, (std::vector<std::string>{"ROOM.PNR", "PANORA", "CNFGSV.SLV", "libquobrin.so", "Month1.dat",
                                                      "units.lab", "SOLVIK.exe", "VELMORAN.DFT"}));
  EXPECT_EQ(ReadFileBytes(f.target.File("SOLVIK.exe")), "engine here");
  EXPECT_EQ(ReadFileBytes(f.target.File("PANORA")), "#!/bin/sh\n");
  EXPECT_NE(fs::status(f.target.File("PANORA")).permissions() & fs::perms::owner_exec, fs::perms::none);

  // The package's settings name no absolute folder: the engine is beside the
  // program wherever the package goes. The running program's settings take
  // the package as their engine folder.
  const DefaultsRead packaged = ReadDefaultsFile(f.target.Path());
  ASSERT_TRUE(packaged.settings);
  EXPECT_EQ(packaged.settings->Paths.EngineDir, "");
  EXPECT_EQ(fs::file_size(f.target.File("VELMORAN.DFT")), kDefaultsFileSize);
  EXPECT_EQ(f.settings.Paths.EngineDir, f.target.Path());
  EXPECT_EQ(f.settings.Paths.ButtonCount, 5);
}

TEST(Distributable, DecksOnlyWithoutRuntimeAndSettingsUnchanged) {
  Folders f;
  const Settings before = f.settings;
  const DistribResult result = MakeDistributable(f.Request(false), f.settings);
  ASSERT_FALSE(result.notice);
  EXPECT_EQ(result.written, std::vector<std::string>{"ROOM.PNR"});
  EXPECT_EQ(Listing(f.target.Path()), std::vector<std::string>{"ROOM.PNR"});
  EXPECT_EQ(f.settings, before);
}

TEST(Distributable, MissingTargetFolderIsReportedAndNothingChanges) {
  Folders f;
  const Settings before = f.settings;
  DistribRequest request = f.Request(true);
  request.targetDir = f.target.File("not/there");
  const DistribResult result = MakeDistributable(request, f.settings);
  ASSERT_TRUE(result.notice);
  EXPECT_EQ(result.notice->text, "Directory " + request.targetDir + " does not exist.");
  EXPECT_TRUE(result.written.empty());
  EXPECT_EQ(f.settings, before);
}

// A listed deck that is not there (a typing error, a moved file) stops the
// package before anything is written, rather than leaving it out unsaid.
TEST(Distributable, MissingListedDeckIsReportedAndNothingWritten) {
  Folders f;
  const Settings before = f.settings;
  DistribRequest request = f.Request(true);
  request.files.push_back(f.program.File("demo/NONE.PNR"));
  const DistribResult result = MakeDistributable(request, f.settings);
  ASSERT_TRUE(result.notice);
  EXPECT_EQ(result.notice->text, "File " + f.program.File("demo/NONE.PNR") + " was not found.");
  EXPECT_TRUE(result.written.empty());
  EXPECT_TRUE(Listing(f.target.Path()).empty());
  EXPECT_EQ(f.settings, before);
}

// Files a deck names that are not there are left out of the package and
// listed, so the user learns of them before handing the package out. An
// output a run makes (an ASSIGN file named after its deck) is not one of them.
TEST(Distributable, FilesTheDecksNameThatAreNotThereAreListed) {
  Folders f;
  f.program.Write("demo/pics/hall.bmp", "bitmap");
  const std::string hall = f.program.Write("demo/HALL.PNR",
                                           "*PANORA\r\n"
                                           "*|<PICTURE> pics/hall.bmp LEFT\r\n"
                                           "*|<PICTURE> pics/gone.bmp RIGHT\r\n"
                                           "*|<PICTURE> \"A caption\" RIGHT\r\n"
                                           "CONSTANTS 1\r\n"
                                           "WALL = 1\r\n"
                                           "*|<Wall|data/wall types.dat|1|2|0\r\n"
                                           "ASSIGN hall.o2 10\r\n"
                                           "ASSIGN \"inputs/weather 2.dat\" 11\r\n"
                                           "*|#ASSIGN spare.dat 12\r\n"
                                           "ASSIGN \"data/wall types.dat\" 13\r\n"
                                           "END\r\n");
  DistribRequest request = f.Request(false);
  request.files.push_back(hall);
  const std::vector<MissingFile> expected{
      {hall, "pics/gone.bmp"}, {hall, "data/wall types.dat"}, {hall, "inputs/weather 2.dat"}, {hall, "spare.dat"}};
  const DistribCheck check = CheckDistributable(request);
  EXPECT_FALSE(check.notice);
  EXPECT_EQ(check.missing, expected);

  // The package is still made without them when asked for.
  const DistribResult result = MakeDistributable(request, f.settings);
  ASSERT_FALSE(result.notice) << result.notice->text;
  EXPECT_EQ(result.missing, expected);
  EXPECT_EQ(Listing(f.target.Path()), (std::vector<std::string>{"HALL.PNR", "ROOM.PNR", "hall.bmp"}));
  EXPECT_EQ(MissingFileText(expected[0]), "File pics/gone.bmp named in " + hall + " was not found.");

  // The golden deck's missing picture is named too.
  DistribRequest golden;
  golden.files = {(kFixtures / "copy/input/FORM.PNR").string()};
  EXPECT_EQ(CheckDistributable(golden).missing, (std::vector<MissingFile>{{golden.files[0], "pictures/missing.bmp"}}));
}

TEST(Distributable, TheQuestionListsAtMostTwentyMissingFiles) {
  std::vector<MissingFile> missing;
  for (int i = 1; i <= 2; ++i) missing.push_back({"/d/A.PNR", "f" + std::to_string(i) + ".dat"});
  Notice asked = MissingFilesQuestion(missing);
  EXPECT_EQ(asked.kind, kNoticeWarningYesNo);
  EXPECT_EQ(asked.text,
            "These files named by the decks were not found, so the package would be made without them:\n\n"
            "f1.dat  (in /d/A.PNR)\nf2.dat  (in /d/A.PNR)\n\nMake the package anyway?");
  for (int i = 3; i <= 25; ++i) missing.push_back({"/d/A.PNR", "f" + std::to_string(i) + ".dat"});
  asked = MissingFilesQuestion(missing);
  EXPECT_NE(asked.text.find("f20.dat  (in /d/A.PNR)\nand 5 more\n\nMake"), std::string::npos) << asked.text;
  EXPECT_EQ(asked.text.find("f21.dat"), std::string::npos);
}

// Everything lands in one folder by its bare name: two different files of one
// name would leave a deck working with the other's file. That stops the
// package before anything is written; the same file, or the same contents
// from two places, is one copy.
TEST(Distributable, DifferentFilesUnderOneNameStopThePackage) {
  const std::string walls = "2\r\nConcrete, 1.4\r\nBrick, 0.8\r\n";
  struct Case {
    const char* what;
    std::string otherFile, otherBytes;  // written beside the first deck's folder, "" for none
    std::string secondDeck, secondText;
    std::string clashName, clashFirst, clashSecond;  // "" when the package is made
  };
  const Case cases[] = {
      {"data files of one name, different contents", "b/walls.dat", "1\r\nWood, 0.1\r\n", "b/KITCHEN.PNR",
       "*|<Wall|walls.dat|1|2|0", "walls.dat", "a/walls.dat", "b/walls.dat"},
      {"one name in another letter case", "b/data/WALLS.DAT", "1\r\nWood, 0.1\r\n", "b/KITCHEN.PNR",
       "ASSIGN data/WALLS.DAT 10", "WALLS.DAT", "a/walls.dat", "b/data/WALLS.DAT"},
      {"decks of one name", "", "", "b/HALL.PNR", "* another hall", "HALL.PNR", "a/HALL.PNR", "b/HALL.PNR"},
      {"the same contents from two folders", "b/walls.dat", walls, "b/KITCHEN.PNR", "ASSIGN walls.dat 10", "", "", ""},
      {"the very same file", "", "", "b/KITCHEN.PNR", "ASSIGN ../a/walls.dat 10", "", "", ""},
  };
  for (const Case& c : cases) {
    Folders f;
    const Settings before = f.settings;
    f.program.Write("a/walls.dat", walls);
    const std::string first = f.program.Write("a/HALL.PNR", "*PANORA\r\n*|<Wall|walls.dat|1|2|0\r\nEND\r\n");
    if (!c.otherFile.empty()) f.program.Write(c.otherFile, c.otherBytes);
    const std::string second = f.program.Write(c.secondDeck, "*PANORA\r\n" + c.secondText + "\r\nEND\r\n");
    DistribRequest request = f.Request(false);
    request.files = {first, second};
    const DistribResult result = MakeDistributable(request, f.settings);
    if (c.clashName.empty()) {
      ASSERT_FALSE(result.notice) << c.what << ": " << result.notice->text;
      EXPECT_EQ(Listing(f.target.Path()), (std::vector<std::string>{"HALL.PNR", "KITCHEN.PNR", "walls.dat"})) << c.what;
      continue;
    }
    ASSERT_TRUE(result.notice) << c.what;
    EXPECT_EQ(result.notice->kind, kNoticeError) << c.what;
    EXPECT_EQ(result.notice->text, "Two different files would go into the package as " + c.clashName + ": " +
                                       f.program.File(c.clashFirst) + " and " + f.program.File(c.clashSecond) +
                                       ". Nothing was written; rename one of them.")
        << c.what;
    EXPECT_TRUE(result.written.empty()) << c.what;
    EXPECT_TRUE(Listing(f.target.Path()).empty()) << c.what;
    EXPECT_EQ(f.settings, before) << c.what;
  }
}

TEST(Distributable, DefaultsOfTheDialogRoundTrip) {
  TempFolder dir("panoraid");
  const DistribDefaults d{"House", "J. Smith", "/tmp/pkg/", {"  /decks/HOUSE.PNR", "/decks/ROOM.DCK"}};
  ASSERT_FALSE(WriteDistribDefaults(dir.Path(), d));
  EXPECT_EQ(ReadFileBytes(dir.File("PANORAID.DFT")),
            "House\r\nJ. Smith\r\n/tmp/pkg/\r\n0\r\n2\r\n/decks/HOUSE.PNR\r\n/decks/ROOM.DCK\r\n");
  DistribDefaults stored = d;
  stored.files[0] = "/decks/HOUSE.PNR";
  EXPECT_EQ(ReadDistribDefaults(dir.Path()), stored);
  // A count beyond the file's lines, or none, takes what is there.
  EXPECT_EQ(ParseDistribDefaults({"t", "a", "d", "0", "9", "one"}).files, std::vector<std::string>{"one"});
  EXPECT_TRUE(ParseDistribDefaults({"t", "a", "d", "0", "x", "one"}).files.empty());
  EXPECT_EQ(ParseDistribDefaults({"t"}).author, "");
  EXPECT_FALSE(ReadDistribDefaults(dir.File("none")));
}

}  // namespace
}  // namespace velmoran
