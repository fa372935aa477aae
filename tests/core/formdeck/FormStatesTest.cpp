#include "core/formdeck/FormStates.h"

#include <gtest/gtest.h>

#include "FormdeckTestSupport.h"

namespace velmoran {
namespace {

// Sections A (read visible) and B (read hidden), each holding one input.
const std::string kSections =
    "*|[A|Section A\nX = 1\n*|X|m|ft|0|1|0|10|0\n*|]\n"
    "*|#*|[B|Section B\n*|#Y = 1\n*|#*|Y|m|ft|0|1|0|10|0\n*|#*|]\n";

bool Visible(const FormDeck& deck, std::string_view name) {
  return deck.items.at(static_cast<std::size_t>(deck.FindBox(name))).As<Box>().visible;
}

TEST(InitialStates, CheckBoxesFollowTheFirstSectionTheyName) {
  const FormDeck deck = test::Parse(kSections +
                                    "*|{C\n"
                                    "*|Shows A|A\n"
                                    "*|Shows B|b\n"     // B read hidden: unchecked
                                    "*|Hides B|_B\n"    // the other way round: checked
                                    "*|Hides A|_A|B\n"  // unchecked, and B stays as read
                                    "*|}\n");
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  const Box& block = deck.items.back().As<Box>();
  ASSERT_EQ(block.choices.size(), 4u);
  EXPECT_TRUE(block.choices[0].checked);
  EXPECT_FALSE(block.choices[1].checked);
  EXPECT_TRUE(block.choices[2].checked);
  EXPECT_FALSE(block.choices[3].checked);
  EXPECT_TRUE(Visible(deck, "A"));
  EXPECT_FALSE(Visible(deck, "B"));
  EXPECT_EQ(block.choices[1].names[0].box, deck.FindBox("B"));
}

TEST(InitialStates, RadioButtonSelectedByAPlainlyNamedVisibleSection) {
  const FormDeck deck = test::Parse(kSections +
                                    "*|(R|Mode\n"
                                    "*|Only B|B|_A\n"
                                    "*|Only A|A|_B\n"
                                    "*|)\n");
  ASSERT_TRUE(deck.notices.empty()) << deck.notices.front().text;
  const Box& block = deck.items.back().As<Box>();
  EXPECT_FALSE(block.choices[0].checked);
  EXPECT_TRUE(block.choices[1].checked);
  EXPECT_TRUE(Visible(deck, "A"));
  EXPECT_FALSE(Visible(deck, "B"));
}

TEST(InitialStates, AnEmptySectionKeepsItsVisibility) {
  // Nothing to show in it, but its deck lines must stay in the run.
  const FormDeck deck = test::Parse("*|[E\nX = 1\n*|]\n*|*After\n");
  const Box& empty = deck.items[0].As<Box>();
  EXPECT_TRUE(empty.empty);
  EXPECT_TRUE(empty.visible);
  const FormDeck linked = test::Parse("*|[E\nX = 1\n*|<L|F.DAT|0|1|0\n*|]\n", [] {
    test::MemoryFiles files;
    files.files["F.DAT"] = "1\n1\n";
    return files;
  }());
  EXPECT_TRUE(linked.items[0].As<Box>().empty);  // a linked list shows nothing
}

TEST(ClickCheckBox, ShowsPlainNamesAndHidesUnderscoredOnes) {
  FormDeck deck = test::Parse(kSections + "*|{C\n*|Swap|B|_A\n*|}\n");
  const int block = static_cast<int>(deck.items.size() - 1);
  const int a = deck.FindBox("A"), b = deck.FindBox("B");
  EXPECT_EQ(ClickCheckBox(deck, block, 0, true), (std::vector<BoxChange>{{b, true}, {a, false}}));
  EXPECT_TRUE(deck.items.back().As<Box>().choices[0].checked);
  EXPECT_EQ(ClickCheckBox(deck, block, 0, false), (std::vector<BoxChange>{{b, false}, {a, true}}));
  // Indexes that name no check box change nothing.
  EXPECT_TRUE(ClickCheckBox(deck, 0, 0, true).empty());
  EXPECT_TRUE(ClickCheckBox(deck, block, 5, true).empty());
  EXPECT_TRUE(ClickRadioButton(deck, -1, 0).empty());
  // Showing what is shown changes nothing.
  EXPECT_TRUE(ShowBox(deck, "a", true).empty());
  EXPECT_TRUE(ShowBox(deck, "nowhere", true).empty());
}

TEST(ClickRadioButton, HidesTheBlocksSectionsBeforeShowingItsOwn) {
  FormDeck deck =
      test::Parse(kSections + "*|[C\nZ = 1\n*|Z|m|ft|0|1|0|10|0\n*|]\n" + "*|(R\n*|First|A\n*|Second|B|C\n*|)\n");
  const int block = static_cast<int>(deck.items.size() - 1);
  const int a = deck.FindBox("A"), b = deck.FindBox("B"), c = deck.FindBox("C");
  ASSERT_TRUE(deck.items.back().As<Box>().choices[0].checked);
  const std::vector<BoxChange> changes = ClickRadioButton(deck, block, 1);
  // C, named by the second button, was hidden when the first was selected.
  EXPECT_EQ(changes, (std::vector<BoxChange>{{a, false}, {b, true}, {c, true}}));
  EXPECT_FALSE(deck.items.back().As<Box>().choices[0].checked);
  EXPECT_TRUE(deck.items.back().As<Box>().choices[1].checked);
  EXPECT_FALSE(Visible(deck, "A"));
}

TEST(SectionCommands, FollowTheSectionsVisibility) {
  FormDeck deck = test::Parse(
      "*|<BEFORE>  global-before\n"
      "*|[A\n*|<BEFORE> a-before\n*|<AFTER> a-after\n*|*T\n*|]\n"
      "*|#*|[B\n*|#*|<AFTER> b-after\n*|#*|<BEFORE> abc\n*|#*|*U\n*|#*|]\n");
  ASSERT_TRUE(deck.notices.empty());
  // A hidden section's command does not run until it is shown; "abc" is too short to count.
  EXPECT_EQ(deck.beforeRun, "a-before");
  EXPECT_EQ(deck.afterRun, "a-after");
  EXPECT_EQ(deck.items[deck.FindBox("B")].As<Box>().beforeRun, "");
  ShowBox(deck, "B", true);
  EXPECT_EQ(deck.afterRun, "b-after");
  EXPECT_EQ(deck.beforeRun, "a-before");
  ShowBox(deck, "A", false);
  EXPECT_EQ(deck.beforeRun, "");
  EXPECT_EQ(deck.afterRun, "");
  // Hiding clears even a box that is hidden already.
  ShowBox(deck, "B", false);
  ShowBox(deck, "B", true);
  EXPECT_EQ(deck.afterRun, "b-after");
  ShowBox(deck, "A", false);
  EXPECT_EQ(deck.afterRun, "");
}

}  // namespace
}  // namespace velmoran
