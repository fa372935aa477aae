// Decks that are damaged, garbled or huge: the parse and the layout must end
// quickly, keep their memory in proportion and never crash.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "FormdeckTestSupport.h"
#include "core/formdeck/FormStates.h"

namespace velmoran {
namespace {

// Used as P.BMP so that the generated picture lines name a file that exists and opens like a small
// bitmap.
std::string SmallBitmap() {
  std::string bytes(54, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  bytes[14] = 40;
  bytes[18] = 8;  // 8 x 6
  bytes[22] = 6;
  return bytes;
}

test::MemoryFiles FuzzFiles() {
  test::MemoryFiles files;
  // D.DAT mixes comma and tab separators and has an entry with no second field. LIAR.DAT claims
  // two billion entries but holds one.
  files.files["D.DAT"] = "3\nA,1,x\nB\t2\nC,3\n";
  files.files["LIAR.DAT"] = "2000000000\nA,1\n";
  files.files["P.BMP"] = SmallBitmap();
  return files;
}

// Lays out whatever was built and clicks every check box and radio button.
void ExerciseForm(FormDeck& deck) {
  // The form is laid out once at width 1280, and every click's changes are then applied to that
  // same layout.
  FormLayout layout = LayoutForm(deck, test::FixedMetrics{}, {1280, false});
  for (std::size_t i = 0; i < deck.items.size(); ++i) {
    const FormItem& item = deck.items[i];
    // Only check-box and radio blocks have choices to click.
    if (item.kind != ItemKind::kCheckBoxBlock && item.kind != ItemKind::kRadioBlock) continue;
    const std::size_t choices = item.As<Box>().choices.size();
    for (std::size_t c = 0; c < choices; ++c) {
      // Names are resolved only after a complete parse.
      bool resolved = true;
      // A parse that stopped early leaves choices whose names still have negative box indexes;
      // clicking them is skipped.
      for (const BoxName& name : deck.items[i].As<Box>().choices[c].names) resolved = resolved && name.box >= 0;
      if (!resolved) continue;
      if (item.kind == ItemKind::kCheckBoxBlock) {
        // Each check box is checked and then unchecked, so both directions of show and hide reach
        // the layout.
        ApplyBoxChanges(layout, ClickCheckBox(deck, static_cast<int>(i), static_cast<int>(c), true));
        ApplyBoxChanges(layout, ClickCheckBox(deck, static_cast<int>(i), static_cast<int>(c), false));
      } else {
        ApplyBoxChanges(layout, ClickRadioButton(deck, static_cast<int>(i), static_cast<int>(c)));
      }
    }
  }
  // After every change has been applied, the layout must still report a sane, non-negative height.
  EXPECT_GE(layout.ContentHeight(), 0);
}

// Decks of mostly well-formed lines with random fields, a few lines glued
// from directive pieces, hidden markers anywhere.
class DeckGenerator {
 public:
  // A fixed seed makes each generated deck reproducible.
  explicit DeckGenerator(unsigned seed) : random_(seed) {}

  // The loop tests the size only before each step, and some cases push extra lines first, so a
  // deck can end a few lines over count. For example, a block begun at 299 lines adds an opener,
  // up to three choices and a closer, reaching 304.
  std::vector<std::string> Deck(int count) {
    std::vector<std::string> lines;
    // Tracks an open section so that case 6 alternates between opening and closing; a deck may
    // still end with a section open.
    bool open = false;
    while (static_cast<int>(lines.size()) < count) {
      std::string line;
      // Fourteen outcomes: cases 0 to 12, plus the default for 13.
      switch (Pick(14)) {
        case 0: line = "X" + Number() + " = " + Number(); break;
        case 1: line = Pick(2) ? "ASSIGN out" + Number() + ".o1 " + Number() : "ASSIGN \"a b.o1\" 3"; break;
        case 2:
          // In 19 of 20 picks a bound line precedes the numeric line; otherwise the numeric line
          // follows whatever came before.
          if (Pick(20)) lines.push_back("V = " + Number());
          line = "*|Value" + Field() + "|m|ft|" + Number() + "|" + Number() + "|" + Number() + "|" + Number() + "|" +
                 Number() + (Pick(3) ? "" : "|APPLINK" + Number() + "|t");
          break;
        case 3:
          if (Pick(20)) lines.push_back(Pick(2) ? "L = 1" : "ASSIGN x.o1 2");
          line =
              "*|<List" + Field() + "|" + (Pick(2) ? "D.DAT" : "LIAR.DAT") + "|" + Integer() + "|" + Integer() + "|0";
          break;
        case 4:
          if (Pick(20)) lines.push_back("ASSIGN f" + Number() + ".o1 7");
          line = "*|?File" + Field() + "|" + Integer();
          break;
        case 5: line = "*|*Text" + Field() + (Pick(2) ? "|" + Field() : "") + (Pick(3) ? "" : "|" + Integer()); break;
        case 6:
          // Sections are named S0 to S5, while block choices name S0 to S6, so a choice sometimes
          // names a section that is never defined.
          line = open ? "*|]"
                      : "*|[S" + std::to_string(Pick(6)) + "|Caption|" + (Pick(2) ? "AQUA" : "BACKGROUND=rgb(1,2,3)");
          open = !open;
          break;
        case 7: {
          const bool radio = Pick(2);
          lines.push_back(std::string(radio ? "*|(" : "*|{") + "B" + std::to_string(Pick(4)) + "|Block");
          // Zero to three choices per block.
          for (unsigned n = Pick(4); n > 0; --n)
            lines.push_back("*|Choice|" + std::string(Pick(2) ? "_" : "") + "S" + std::to_string(Pick(7)) + "|S" +
                            std::to_string(Pick(6)));
          line = radio ? "*|)" : "*|}";
          break;
        }
        case 8: {
          static const char* const kinds[] = {"FONT", "SIZE", "STYLE", "COLOR", "ALIGN", "TAB"};
          static const char* const arguments[][2] = {
              {"\"ARIAL\" 9 RED", "COURIER"}, {"12", "7"},         {"BOLD ITALIC", "NONE"},
              {"rgb(0,128,0)", "navy"},       {"RIGHT", "CENTER"}, {"2.5cm", "-5"}};
          const unsigned kind = Pick(6);
          // The level digit is 1 to 3 in 39 of 40 picks, otherwise 0 to 9, so digits the parser
          // rejects, such as 4, appear too.
          line = std::string("*|<") + kinds[kind] + std::to_string(Pick(40) ? 1 + Pick(3) : Pick(10)) + ">" +
                 arguments[kind][Pick(2)];
          break;
        }
        case 9:
          line = Pick(2) ? "*|<PICTURE> P.BMP " + Align() : "*|<APPLINK" + Integer() + "> \"Go\" " + Align() + " x.txt";
          break;
        case 10: line = std::string(Pick(2) ? "*|<BEFORE> " : "*|<AFTER> ") + "command" + Number(); break;
        case 11: line = "*|<BACKGROUND>" + std::string(Pick(2) ? "SILVER" : "rgb(9,9,9)"); break;
        case 12: line = Pick(2) ? "" : "* comment"; break;
        default: line = Pick(6) ? "Y = 2" : Garbage(); break;
      }
      // One line in eight, whatever its kind, gets the hidden marker "*|#".
      if (Pick(8) == 0) line = "*|#" + line;
      lines.push_back(line);
    }
    return lines;
  }

 private:
  // Returns 0 to n − 1; n must not be zero.
  unsigned Pick(unsigned n) { return static_cast<unsigned>(random_() % n); }
  std::string Number() {
    static const char* const numbers[] = {"0", "1", "2", "-1", "3.5", "1E3", "12", "INF", "x", "99999999999"};
    // In 59 of 60 picks, one of the first seven numbers; otherwise INF, x or the overflowing
    // 99999999999.
    return numbers[Pick(60) ? Pick(7) : 7 + Pick(3)];
  }
  std::string Integer() {
    static const char* const integers[] = {"0", "1", "2", "12", "-1", "3.5", "x"};
    // Mostly 0, 1, 2, 12 or -1; rarely 3.5 or x.
    return integers[Pick(60) ? Pick(5) : 5 + Pick(2)];
  }
  std::string Field() {
    static const std::string fields[] = {"", " a", "\xE9", "|", "_", "<", std::string(120, 'w')};
    // Empty three times in four. Otherwise usually "", " a" or a single byte above 127, and rarely
    // a pipe, an underscore, "<" or 120 w's.
    return Pick(4) ? std::string() : fields[Pick(30) ? Pick(3) : 3 + Pick(4)];
  }
  std::string Align() {
    static const char* const words[] = {"", "LEFT", "RIGHT", "CENTER", "left x"};
    return words[Pick(5)];
  }
  std::string Garbage() {
    static const char* const pieces[] = {"*|",        "*|#",      "*|*", "*|[", "*|]",     "*|{",  "*|(",
                                         "*|}",       "*|)",      "|",   "_",   "<FONT1>", "<TAB", ">",
                                         "<PICTURE>", "<APPLINK", "\"",  "?",   "<",       "="};
    std::string line;
    // Glues zero to five pieces picked from the twenty.
    for (unsigned n = Pick(6); n > 0; --n) line += pieces[Pick(20)];
    return line;
  }

  std::mt19937 random_;
};

TEST(ParseRobustness, GeneratedDecks) {
  const test::MemoryFiles files = FuzzFiles();
  int linesRead = 0;
  // 150 decks of at least 300 lines each.
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const std::vector<std::string> lines = DeckGenerator(seed).Deck(300);
    FormDeck deck = ParseFormDeck(lines, files);
    // A deck is either stopped by an error or read to its last line.
    EXPECT_TRUE(deck.stopped || deck.linesRead == static_cast<int>(lines.size()));
    // Each item comes from at least one line.
    EXPECT_LE(deck.items.size(), lines.size());
    linesRead += deck.linesRead;
    ExerciseForm(deck);
  }
  // More than 25 lines read per deck on average, so most decks get well past their first lines.
  EXPECT_GT(linesRead, 150 * 25);  // the decks are read well past their first lines
}

TEST(ParseRobustness, RandomBytesAndWrongKeys) {
  const test::MemoryFiles files = FuzzFiles();
  std::mt19937 random(7);
  std::vector<std::string> lines;
  for (int n = 0; n < 3000; ++n) {
    // 3000 lines of 0 to 299 random bytes, zero bytes included.
    std::string line(random() % 300, '\0');
    for (char& c : line) c = static_cast<char>(random() % 256);
    lines.push_back(std::move(line));
  }
  FormDeck deck = ParseFormDeck(lines, files);
  ExerciseForm(deck);

  // The fixture deck written with one key and read with another.
  const auto plain = ReadTextLines(test::FixturesFolder() + "/ROOMS.PNR");
  ASSERT_TRUE(plain);
  const EncodedLines encoded = EncodeLines(*plain, 1234567);
  ASSERT_FALSE(encoded.notice);
  // Read back with the key it was encoded with, the fixture gives its 15 items and no notices.
  const FormDeck right = ParseFormDeck(encoded.lines, DiskFileAccess(test::FixturesFolder()), {true, 1234567, {}});
  EXPECT_TRUE(right.notices.empty());
  EXPECT_EQ(right.items.size(), 15u);
  // Each wrong key must change the item count, and the garbled result must still survive layout
  // and clicks.
  for (std::int32_t wrong : {1234566, 7654321, -1234567, 0}) {
    FormDeck garbled = ParseFormDeck(encoded.lines, DiskFileAccess(test::FixturesFolder()), {true, wrong, {}});
    EXPECT_NE(garbled.items.size(), 15u) << wrong;
    ExerciseForm(garbled);
  }
}

TEST(ParseRobustness, DataFileWhoseCountLies) {
  test::MemoryFiles files = FuzzFiles();
  // SHORT.DAT claims ten entries but holds two.
  files.files["SHORT.DAT"] = "10\nA,1\nB,2\n";
  FormDeck deck = test::Parse("X = 2\n*|<Liar|LIAR.DAT|1|2|0\nY = 2\n*|<Short|SHORT.DAT|1|2|0\n", files);
  ASSERT_TRUE(deck.notices.empty());
  // The entries kept are those actually present: one from LIAR.DAT and two from SHORT.DAT.
  EXPECT_EQ(deck.dataFiles[0].entries.size(), 1u);
  EXPECT_EQ(deck.dataFiles[1].entries.size(), 2u);
  EXPECT_EQ(deck.items[1].As<DropDownInput>().selected, 1);
  ExerciseForm(deck);
}

TEST(ParseRobustness, AHundredThousandLineDeckIsQuick) {
  std::vector<std::string> lines;
  lines.reserve(100000);
  // Each block adds ten lines, so 10000 blocks make exactly 100000 lines. Every block yields five
  // items (section, numeric input, list, text and check-box block), giving the 50000 expected.
  for (int block = 0; lines.size() < 100000; ++block) {
    const std::string n = std::to_string(block);
    // Every third section has no colour; the rest are SILVER.
    lines.push_back("*|[S" + n + "|Section " + n + (block % 3 == 0 ? "" : "|SILVER"));
    lines.push_back("V" + n + " = " + n + ".5");
    lines.push_back("*|Value " + n + "|m|ft|0|3.28|0|1E6|" + n);
    lines.push_back("W" + n + " = " + n);
    lines.push_back("*|<Pick " + n + "|D.DAT|1|2|0");
    lines.push_back("*|*Note " + n + "|text");
    lines.push_back("*|]");
    lines.push_back("*|{C" + n);
    lines.push_back("*|Show|S" + n);
    lines.push_back("*|}");
  }
  const test::MemoryFiles files = FuzzFiles();
  const auto start = std::chrono::steady_clock::now();
  FormDeck deck = ParseFormDeck(lines, files);
  const FormLayout layout = LayoutForm(deck, test::FixedMetrics{}, {1280, false});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  EXPECT_EQ(deck.linesRead, 100000);
  EXPECT_EQ(deck.items.size(), 50000u);
  // D.DAT is named 10000 times but kept as one data file.
  EXPECT_EQ(deck.dataFiles.size(), 1u);
  EXPECT_LE(deck.styles.size(), 1u);
  EXPECT_EQ(layout.items.size(), deck.items.size());
  // About a second even in a sanitizer build; a pass per line would take
  // minutes, so the bound leaves room for a busy machine.
  EXPECT_LT(seconds, 30.0);
  // Records the time in the test report.
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace velmoran
