#include "core/formdeck/FormLayout.h"

#include <gtest/gtest.h>

#include "FormdeckTestSupport.h"

namespace velmoran {
namespace {

// With 7-pixel characters and 16-pixel text: column width 7, line height 18,
// average character width 7, input width 70, page width 560; edit boxes are
// 22 high; a text's width counts two blanks more than its characters.
const test::FixedMetrics kMetrics;
const LayoutOptions kNarrow{640, false};
const LayoutOptions kWide{1280, false};

FormDeck ParseOk(std::string_view text, const DeckFileAccess& files = test::MemoryFiles{}) {
  FormDeck deck = test::Parse(text, files);
  EXPECT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  return deck;
}

const char* const kNumeric = "X = 5\n*|Length|m|ft|0|1|0|10|0\n";

TEST(LayoutForm, MeasuresFromTheWindowFont) {
  const FormLayout layout = LayoutForm(ParseOk(""), kMetrics, kNarrow);
  EXPECT_EQ(layout.columnWidth, 7);
  EXPECT_EQ(layout.lineHeight, 18);
  EXPECT_EQ(layout.averageCharWidth, 7);
  EXPECT_EQ(layout.inputWidth, 70);
  EXPECT_EQ(layout.pageWidth, 560);
  EXPECT_TRUE(layout.maximized);  // a screen 640 wide
  EXPECT_EQ(layout.clientWidth, 0);
}

TEST(LayoutForm, NumericInputAfterItsDescription) {
  const FormDeck deck = ParseOk(std::string(kNumeric) + "*|*Title\n");
  const FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  const ItemGeometry& input = layout.items[0];
  EXPECT_EQ(input.description, (Rect{14, 10, 56, 16}));
  EXPECT_EQ(input.control, (Rect{63, 7, 70, 22}));  // (6 + 1) average widths after the description
  EXPECT_EQ(input.unit, (Rect{140, 10, 21, 16}));   // one average width right of the input
  EXPECT_EQ(input.button, Rect{});
  EXPECT_EQ(layout.items[1].description, (Rect{14, 30, 49, 16}));  // 10 + 5/4 of 16
  // The secondary unit text is the one measured when it is shown.
  EXPECT_EQ(LayoutForm(deck, kMetrics, {640, true}).items[0].unit.width, 28);
}

TEST(LayoutForm, TabStopsPlaceDescriptionsAndInputs) {
  const FormDeck deck = ParseOk(
      "*|<TAB0>20\n*|<TAB2>200\nX = 5\n*|Length|m|ft|0|1|0|10|0|APPLINK1|calc\n"
      "*|<TAB1>300\n*|*Note|ab\n");
  const FormLayout layout = LayoutForm(deck, kMetrics, kWide);
  EXPECT_EQ(layout.items[0].description.x, 34);
  EXPECT_EQ(layout.items[0].control.x, 200);  // not moved: a TAB2 directive was read
  EXPECT_EQ(layout.items[0].unit.x, 277);
  EXPECT_EQ(layout.items[0].button, (Rect{308, 7, 22, 22}));  // 10 right of the unit text
  EXPECT_EQ(layout.items[1].description.x, 34);
  EXPECT_EQ(layout.items[1].control.x, 300);
}

TEST(LayoutForm, DropDownAndFileInputWidths) {
  test::MemoryFiles files;
  files.files["M.DAT"] = "2\nBrick,1\nConcrete,2\n";
  const FormDeck deck = ParseOk("W = 1\n*|<Material|M.DAT|1|2|0\nASSIGN out.o1 3\n*|?Out|0\n", files);
  const FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  EXPECT_EQ(layout.items[0].control, (Rect{84, 7, 90, 22}));  // widest entry 70 + 20, at (8 + 2) widths
  EXPECT_EQ(layout.items[1].control.x, 14 + 5 * 7);
  EXPECT_EQ(layout.items[1].control.width, 140);
  EXPECT_EQ(layout.widestContent, 189);
}

TEST(LayoutForm, TextLineAlignment) {
  const FormDeck deck =
      ParseOk("*|<ALIGN1>CENTER\n*|*Centred\n*|<ALIGN1>RIGHT\n*|*Hi\n*|*Hi|ab\n*|<ALIGN1>LEFT\n*|*Hi|ab\n");
  const FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  EXPECT_EQ(layout.items[0].description, (Rect{14, 10, 546, 16}));
  EXPECT_EQ(layout.items[0].descriptionAlign, TextAlign::kCenter);
  EXPECT_EQ(layout.items[1].description.x, 532);  // ends at the page width
  EXPECT_EQ(layout.items[2].description.x, 462);  // caption and field end there together
  EXPECT_EQ(layout.items[2].control.x, 490);
  EXPECT_EQ(layout.items[3].description.x, 14);
  EXPECT_EQ(layout.items[3].control, (Rect{42, 67, 70, 22}));
}

TEST(LayoutForm, PictureAlignmentAndTextPictures) {
  const DiskFileAccess files(test::FixturesFolder());  // WINDOW.BMP is 40 x 30
  const FormDeck deck = ParseOk(
      "*|<PICTURE> WINDOW.BMP\n*|<PICTURE> WINDOW.BMP LEFT\n*|<PICTURE> window.bmp right\n"
      "*|<PICTURE> \"Hi\" LEFT\n",
      files);
  const FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  EXPECT_EQ(layout.items[0].control, (Rect{274, 10, 40, 30}));
  EXPECT_EQ(layout.items[1].control, (Rect{5, 49, 40, 30}));
  EXPECT_EQ(layout.items[2].control.x, 515);
  EXPECT_EQ(layout.items[3].control, (Rect{5, 127, 28, 21}));  // text plus blanks by height plus 5
  EXPECT_EQ(layout.widestContent, 555);
}

const char* const kSection = "*|[S|Cap\nX = 1\n*|Len|m|ft|0|1|0|10|0\n*|]\nY = 2\n*|Next|m|ft|0|1|0|10|0\n";

TEST(LayoutForm, SectionBoxGrowsWithItsItems) {
  const FormLayout layout = LayoutForm(ParseOk(kSection), kMetrics, kNarrow);
  EXPECT_EQ(layout.items[0].control, (Rect{14, 10, 560, 49}));  // 24 + 5/4 of 16 + 5
  EXPECT_EQ(layout.items[1].parent, 0);
  EXPECT_EQ(layout.items[1].description, (Rect{14, 24, 35, 16}));  // inside the box
  EXPECT_EQ(layout.Absolute(1, layout.items[1].description), (Rect{28, 34, 35, 16}));
  EXPECT_EQ(layout.items[2].description.y, 68);  // below the box and half a line
  EXPECT_EQ(layout.widestContent, 574);
}

TEST(LayoutForm, EmptyAndHiddenSectionsTakeNoRoom) {
  const FormLayout empty = LayoutForm(ParseOk("*|[E\nX = 1\n*|]\nY = 2\n*|Next|m|ft|0|1|0|10|0\n"), kMetrics, kNarrow);
  EXPECT_EQ(empty.items[0].control.height, 0);
  EXPECT_EQ(empty.items[1].description.y, 10);

  const FormLayout hidden = LayoutForm(ParseOk(std::string("*|#") + kSection), kMetrics, kNarrow);
  EXPECT_FALSE(hidden.items[0].shown);
  EXPECT_EQ(hidden.items[2].description.y, 19);
}

TEST(LayoutForm, RightHandColumnOnWideScreens) {
  const FormDeck deck = ParseOk(std::string(kSection) + "*|<TAB2>DEF\nZ = 3\n*|Stays|m|ft|0|1|0|10|0\n");
  const FormLayout layout = LayoutForm(deck, kMetrics, kWide);
  EXPECT_FALSE(layout.maximized);
  EXPECT_EQ(layout.clientWidth, 574 + 14 + 40);
  // U = 21: units at 574 - 14 - 21 = 539, inputs end one column left of them.
  EXPECT_EQ(layout.items[2].unit.x, 539);
  EXPECT_EQ(layout.items[2].control.x, 462);
  EXPECT_EQ(layout.items[1].unit.x, 539 - 14);  // inside the box: relative to it
  EXPECT_EQ(layout.items[1].control.x, 462 - 14);
  EXPECT_EQ(layout.items[3].control.x, 14 + 6 * 7);  // DEF keeps it after its description
}

TEST(LayoutForm, CheckBoxBlock) {
  const FormDeck deck =
      ParseOk(std::string(kSection) + "*|{B|Choose\n*|Show S|S\n*|}\nW = 1\n*|Last|m|ft|0|1|0|10|0\n");
  const FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  const ItemGeometry& block = layout.items[3];
  EXPECT_EQ(block.control, (Rect{14, 88, 560, 51}));  // 24 + one check box of 22 + 5
  ASSERT_EQ(block.choices.size(), 1u);
  EXPECT_EQ(block.choices[0], (Rect{14, 24, 76, 22}));
  EXPECT_EQ(layout.items[4].description.y, 88 + 51 + 9);
}

TEST(SetBoxShown, LaterItemsCloseUpAndComeBack) {
  FormDeck deck = ParseOk(
      "*|[OUTER\n*|{INNER|Inner\n*|One|T\n*|}\nX = 1\n*|Len|m|ft|0|1|0|10|0\n*|]\n"
      "*|[T\nZ = 1\n*|Zed|m|ft|0|1|0|10|0\n*|]\n"
      "*|{CTRL\n*|Hide inner|_INNER\n*|}\n"
      "Y = 2\n*|Next|m|ft|0|1|0|10|0\n");
  FormLayout layout = LayoutForm(deck, kMetrics, kNarrow);
  auto ys = [&layout] {
    return std::vector<int>{layout.items[2].description.y, layout.items[0].control.height, layout.items[3].control.y,
                            layout.items[5].control.y, layout.items[6].description.y};
  };
  const std::vector<int> start{75, 100, 119, 177, 237};
  ASSERT_EQ(ys(), start);

  // The block inside OUTER is hidden: OUTER shrinks and everything below moves up.
  ApplyBoxChanges(layout, ClickCheckBox(deck, 5, 0, true));
  EXPECT_FALSE(layout.items[1].shown);
  EXPECT_EQ(ys(), (std::vector<int>{24, 49, 68, 126, 186}));
  EXPECT_EQ(layout.items[4].description.y, 24);  // inside T: moves with its box

  ApplyBoxChanges(layout, ShowBox(deck, "outer", false));
  EXPECT_EQ(ys(), (std::vector<int>{24, 49, 19, 77, 137}));
  // Changes inside a hidden box move nothing outside it.
  ApplyBoxChanges(layout, ClickCheckBox(deck, 5, 0, false));
  EXPECT_EQ(ys(), (std::vector<int>{75, 100, 19, 77, 137}));
  ApplyBoxChanges(layout, ShowBox(deck, "OUTER", true));
  EXPECT_EQ(ys(), start);
  EXPECT_FALSE(SetBoxShown(layout, 0, true));  // already shown: nothing moves
  EXPECT_EQ(ys(), start);
}

TEST(LayoutForm, HidingAsReadIsHidingOneAfterTheOther) {
  const FormDeck deck = ParseOk(
      "*|#*|[OUTER\n*|#*|{INNER|Inner\n*|#*|One|T\n*|#*|}\n*|#X = 1\n*|#*|Len|m|ft|0|1|0|10|0\n*|#*|]\n"
      "*|[MID\n*|#*|{B2\n*|#*|Two|T\n*|#*|}\nM = 1\n*|Mid|m|ft|0|1|0|10|0\n*|]\n"
      "*|[T\nZ = 1\n*|Zed|m|ft|0|1|0|10|0\n*|]\nY = 2\n*|Next|m|ft|0|1|0|10|0\n");
  FormDeck allShown = deck;
  std::vector<int> hidden;
  for (std::size_t i = 0; i < allShown.items.size(); ++i) {
    if (!allShown.items[i].IsBox() || allShown.items[i].As<Box>().visible) continue;
    hidden.push_back(static_cast<int>(i));
    allShown.items[i].As<Box>().visible = true;
  }
  ASSERT_EQ(hidden, (std::vector<int>{0, 1, 4}));
  const FormLayout asRead = LayoutForm(deck, kMetrics, kWide);
  FormLayout oneByOne = LayoutForm(allShown, kMetrics, kWide);
  for (int item : hidden) EXPECT_TRUE(SetBoxShown(oneByOne, item, false));
  for (std::size_t i = 0; i < deck.items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(asRead.items[i].description, oneByOne.items[i].description);
    EXPECT_EQ(asRead.items[i].control, oneByOne.items[i].control);
    EXPECT_EQ(asRead.items[i].unit, oneByOne.items[i].unit);
    EXPECT_EQ(asRead.items[i].shown, oneByOne.items[i].shown);
  }
  // OUTER leaves its half line; MID lost its hidden block; then T.
  EXPECT_EQ(asRead.items.back().description.y, 10 + 9 + (24 + 20 + 5 + 9) + (24 + 20 + 5 + 9));
}

}  // namespace
}  // namespace velmoran
