/*
 * Checks that PreviewDeck shows, line for line, what a save of a parsed deck would write, and
 * marks the lines that differ from a comparison text. Each test writes kDeck to a temporary folder
 * with CRLF endings, reads it back with ReadDeckLines and parses it with ParseFormDeck. The first
 * test then compares the preview with what WriteForm leaves on disk. The second writes an encoded
 * deck and checks that it reads back equal to the preview only when ReadDeckLines is asked to
 * decode it.
 */
#include "core/formdeck/DeckPreview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FormdeckTestSupport.h"
#include "core/formdeck/FormStates.h"
#include "core/formdeck/FormWriteItems.h"

namespace velmoran {
namespace {

// An input, a section with an input of its own, and plain lines around them.
const std::string kDeck =
    "CONSTANTS 2\n"
    "LENGTH = 4\n"
    "*|Room length|m|ft|0|1|0|100.0|0\n"
    "*|[W|Windows\n"
    "AREA = 2\n"
    "*|Window area|m2|ft2|0|1|0|10.0|0\n"
    "*|]\n"
    "END\n";

// Returns the n-th NumericInput in item order, counting from zero: seen++ is compared before it
// grows, so n = 0 picks the first input. It throws when the deck holds fewer than n + 1 inputs.
NumericInput& Input(FormDeck& deck, int n) {
  int seen = 0;
  for (FormItem& item : deck.items)
    if (std::holds_alternative<NumericInput>(item.data) && seen++ == n) return item.As<NumericInput>();
  throw std::out_of_range("no such input");
}

TEST(DeckPreview, ShowsWhatSaveWritesAndMarksTheLinesItChanges) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "deck_preview";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "ROOM.PNR").string();
  {
    std::ofstream out(file, std::ios::binary);
    // Binary mode keeps the CRLF endings byte for byte. The eight-entry changed vector below shows
    // that the deck comes back as eight lines.
    for (const std::string& line : SplitLines(kDeck)) out << line << "\r\n";
  }
  const std::vector<std::string> disk = *ReadDeckLines(file, false, 0);
  FormDeck deck = ParseFormDeck(disk, test::MemoryFiles{});
  // front() is evaluated only when the assertion fails, which is exactly when notices has an
  // entry.
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;

  // Untouched, only the inputs' lines change: a save writes their values in full.
  DeckPreview preview = PreviewDeck(deck, disk, disk, false);
  ASSERT_EQ(preview.lines.size(), disk.size());
  EXPECT_EQ(preview.lines[1], "LENGTH = 4.0000000000000E+00");
  // Indices 1 and 4 are the LENGTH and AREA equation lines. Every directive and plain line is kept
  // as read.
  EXPECT_EQ(preview.changed, (std::vector<bool>{false, true, false, false, true, false, false, false}));
  EXPECT_EQ(preview.changedCount, 2);
  // Compared with the file as a save leaves it, nothing is marked.
  EXPECT_EQ(PreviewDeck(deck, disk, preview.lines, false).changedCount, 0);

  // A typed value and a hidden section.
  NumericInput& length = Input(deck, 0);
  // All three fields are set, as an edit would set them. Only the first 11 characters of the
  // rewritten line are checked, so the number's full written form does not matter here.
  length.valueText = "5.5";
  length.value = 5.5;
  length.typed = true;
  ShowBox(deck, "W", false);
  preview = PreviewDeck(deck, disk, disk, false);
  ASSERT_EQ(preview.lines.size(), disk.size());
  std::vector<int> marked;
  for (std::size_t i = 0; i < preview.changed.size(); ++i)
    if (preview.changed[i]) marked.push_back(static_cast<int>(i) + 1);
  EXPECT_EQ(marked, (std::vector<int>{2, 4, 5, 6, 7}));
  EXPECT_EQ(preview.lines[1].substr(0, 11), "LENGTH = 5.");
  // Index 4 is AREA's equation line, now carrying the *|# prefix because its section is hidden.
  EXPECT_EQ(preview.lines[4].substr(0, 10), "*|#AREA = ");

  // Save writes exactly the preview, and the preview wrote nothing.
  EXPECT_EQ(*ReadDeckLines(file, false, 0), disk);
  const std::string target = (dir / "SAVED.PNR").string();
  // The save goes to another file, so the bytes read back can be compared with the preview lines
  // while the source stays as it was.
  ASSERT_TRUE(WriteForm(deck, FormWriteRequest{file, false, target, false, 0}).ok);
  EXPECT_EQ(*ReadDeckLines(target, false, 0), preview.lines);
  std::filesystem::remove_all(dir);
}

TEST(DeckPreview, AnEncodedDeckIsShownDecoded) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "deck_preview_pnx";
  std::filesystem::create_directories(dir);
  const std::string plain = (dir / "ROOM.PNR").string();
  {
    std::ofstream out(plain, std::ios::binary);
    for (const std::string& line : SplitLines(kDeck)) out << line << "\r\n";
  }
  const std::vector<std::string> lines = *ReadDeckLines(plain, false, 0);
  FormDeck deck = ParseFormDeck(lines, test::MemoryFiles{});
  // These are the plain lines a save would produce, kept for comparing against the encoded file.
  const std::vector<std::string> written = PreviewDeck(deck, lines, lines, false).lines;
  const std::string encoded = (dir / "ROOM.PNX").string();
  // The same value 7 is handed to the write and to both reads below. The .PNX target comes out in
  // encoded form.
  ASSERT_TRUE(WriteForm(deck, FormWriteRequest{plain, false, encoded, false, 7}).ok);
  // Read without decoding, the file's lines differ from the preview. With the decode flag they
  // equal it.
  EXPECT_NE(*ReadDeckLines(encoded, false, 7), written);
  EXPECT_EQ(*ReadDeckLines(encoded, true, 7), written);
  // A file that does not exist yields an empty optional rather than an empty list of lines.
  EXPECT_FALSE(ReadDeckLines((dir / "NONE.PNR").string(), false, 0));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmoran
