#include "core/package/DeckLines.h"

#include <gtest/gtest.h>

#include <map>

namespace velmoran {
namespace {

// Files that exist, by the name a deck gives them.
const std::map<std::string, std::string> kDisk{
    {"HOUSEPIC.BMP", "/deck/HOUSEPIC.BMP"},           {"/pics/my house.bmp", "/pics/my house.bmp"},
    {"/apps/the tool.bmp", "/apps/the tool.bmp"},     {"C:\\data\\WALLS.DAT", "/data/WALLS.DAT"},
    {"/data/wall types.dat", "/data/wall types.dat"}, {"/out dir/my results.o1", "/out dir/my results.o1"},
    {"/data/extra.dat", "/data/extra.dat"},
};

std::optional<std::string> Find(std::string_view name) {
  const auto it = kDisk.find(std::string(name));
  return it == kDisk.end() ? std::nullopt : std::optional(it->second);
}

TEST(DeckLines, LinesNamingFilesKeepBareNamesAndBringTheFiles) {
  struct Case {
    const char* line;
    const char* packaged;
    std::optional<PackagedFile> file;
  };
  const Case cases[] = {
      {"*|<PICTURE> HOUSEPIC.BMP", "*|<PICTURE> HOUSEPIC.BMP", PackagedFile{"/deck/HOUSEPIC.BMP", "HOUSEPIC.BMP"}},
      // A quoted name with a folder and blanks: the form reads a picture's
      // name to its first blank, so the blanks become "_".
      {"*|<PICTURE> \"/pics/my house.bmp\" LEFT", "*|<PICTURE> my_house.bmp LEFT",
       PackagedFile{"/pics/my house.bmp", "my_house.bmp"}},
      // A quoted text that names no file is drawn as text: unchanged.
      {"*|<PICTURE> \"Our house\" RIGHT", "*|<PICTURE> \"Our house\" RIGHT", std::nullopt},
      {"  *|<picture>   C:\\pics\\gone.bmp RIGHT", "*|<picture> gone.bmp RIGHT", std::nullopt},
      {"*|<APPLINK2> \"/apps/the tool.bmp\" /apps/tool.exe", "*|<APPLINK2> the_tool.bmp /apps/tool.exe",
       PackagedFile{"/apps/the tool.bmp", "the_tool.bmp"}},
      // A drop-down's data file is the field after the description.
      {"*|<Wall construction|C:\\data\\WALLS.DAT|1|2|16", "*|<Wall construction|WALLS.DAT|1|2|16",
       PackagedFile{"/data/WALLS.DAT", "WALLS.DAT"}},
      {"*|<Wall|/data/wall types.dat|1|2|16|APPLINK1|x", "*|<Wall|wall types.dat|1|2|16|APPLINK1|x",
       PackagedFile{"/data/wall types.dat", "wall types.dat"}},
      {"*|<Size class|/nowhere/sizes.dat|1|1|0", "*|<Size class|sizes.dat|1|1|0", std::nullopt},
      {"ASSIGN \"/out dir/my results.o1\" 10", "ASSIGN \"my results.o1\" 10",
       PackagedFile{"/out dir/my results.o1", "my results.o1"}},
      {"  assign /data/extra.dat 12", "ASSIGN extra.dat 12", PackagedFile{"/data/extra.dat", "extra.dat"}},
      {"ASSIGN C:\\runs\\HOUSE.O1 10", "ASSIGN HOUSE.O1 10", std::nullopt},
      // A hidden section's lines come along for when it is switched on.
      {"*|#ASSIGN /data/extra.dat 12", "*|#ASSIGN extra.dat 12", PackagedFile{"/data/extra.dat", "extra.dat"}},
      {"*|#*|<Wall|C:\\data\\WALLS.DAT|1|2|16", "*|#*|<Wall|WALLS.DAT|1|2|16",
       PackagedFile{"/data/WALLS.DAT", "WALLS.DAT"}},
      // Lines that name no file.
      {"*|<FONT1>\"Arial\" 12 NAVY", "*|<FONT1>\"Arial\" 12 NAVY", std::nullopt},
      {"*|<BEFORE>sort /data/a|b|c", "*|<BEFORE>sort /data/a|b|c", std::nullopt},
      {"*|<BACKGROUND>rgb(1,2,3)", "*|<BACKGROUND>rgb(1,2,3)", std::nullopt},
      {"*|Room set point|C|F|0|1|10|30|13", "*|Room set point|C|F|0|1|10|30|13", std::nullopt},
      {"FLOOR = 120", "FLOOR = 120", std::nullopt},
      {"ASSIGNMENT = 3", "ASSIGNMENT = 3", std::nullopt},
      {"*|<PICTURE> \"unclosed", "*|<PICTURE> \"unclosed", std::nullopt},
  };
  for (const Case& c : cases) {
    const PackagedLine packaged = PackageDeckLine(c.line, Find);
    EXPECT_EQ(packaged.line, c.packaged) << c.line;
    EXPECT_EQ(packaged.file, c.file) << c.line;
  }
}

// A named file that is not there is kept by the name the line gives it, so the
// package can say what it lacks; a quoted picture text names no file.
TEST(DeckLines, FilesNotFoundAreNamed) {
  struct Case {
    const char* line;
    const char* missing;
    bool assign;
  };
  const Case cases[] = {
      {"  *|<picture>   C:\\pics\\gone.bmp RIGHT", "C:\\pics\\gone.bmp", false},
      {"*|<PICTURE> \"Our house\" RIGHT", "", false},
      {"*|<PICTURE> HOUSEPIC.BMP", "", false},
      {"*|<Size class|/nowhere/sizes.dat|1|1|0", "/nowhere/sizes.dat", false},
      {"*|#*|<Size class| \"/no where/sizes.dat\" |1|1|0", "/no where/sizes.dat", false},
      {"ASSIGN C:\\runs\\HOUSE.O1 10", "C:\\runs\\HOUSE.O1", true},
      {"ASSIGN /data/extra.dat 12", "", true},
      {"FLOOR = 120", "", false},
  };
  for (const Case& c : cases) {
    const PackagedLine packaged = PackageDeckLine(c.line, Find);
    EXPECT_EQ(packaged.missing, c.missing) << c.line;
    EXPECT_EQ(packaged.assign, c.assign) << c.line;
  }
}

}  // namespace
}  // namespace velmoran
