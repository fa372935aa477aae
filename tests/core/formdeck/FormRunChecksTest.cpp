// What the form decides around a save or a run: typed values becoming
// values, the unit switch, and the check of the assigned files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "FormdeckTestSupport.h"
#include "core/formdeck/FormEdits.h"
#include "core/formdeck/NumericValues.h"

namespace velmoran {
namespace {

// The fifth and sixth fields act as offset and factor: the expectations below fit (20 + 17.7778) ×
// 1.8 = 68.0 for the secondary value and 68 / 1.8 − 17.7778 = 20 on the way back.
const char* kTemperature = "T = 20\n*|Set point|C|F|17.7778|1.8|-50|50.0|0\n";

TEST(CommitTypedValues, TypedNumbersBecomeValuesInPrimaryUnits) {
  FormDeck deck =
      test::Parse(std::string(kTemperature) + "P = 5\n*|Power|W|W|0|1|0|100|0\n" + "Q = 7\n*|Other|W|W|0|1|0|100|0\n");
  ASSERT_EQ(deck.items.size(), 3u);
  auto& t = deck.items[0].As<NumericInput>();
  auto& p = deck.items[1].As<NumericInput>();
  auto& q = deck.items[2].As<NumericInput>();
  t.valueText = "68";  // typed while the form shows secondary units
  t.typed = true;
  p.valueText = "2*X";  // no number: the old value stays
  p.typed = true;
  q.valueText = "99";  // shown, never typed
  // The true argument says the typed texts are in secondary units, so T's 68 is committed as 20. P
  // keeps 5 because "2*X" holds no number, and Q keeps 7 because its text was never marked as
  // typed.
  CommitTypedValues(deck, true);
  EXPECT_NEAR(*t.value, 20.0, 1e-3);
  EXPECT_EQ(*p.value, 5.0);
  EXPECT_EQ(*q.value, 7.0);
  // Every typed flag is cleared, including P's, even though its text was rejected.
  EXPECT_FALSE(t.typed || p.typed || q.typed);
}

TEST(SwitchShownUnits, ConvertsWithoutWearingTheValueDown) {
  FormDeck deck = test::Parse(kTemperature);
  auto& t = deck.items[0].As<NumericInput>();
  // Converting shown text works in both directions: 20.0 primary becomes "68.0" secondary, and
  // back.
  EXPECT_EQ(SwitchShownUnits(t, "20.0", false, true), "68.0");
  EXPECT_EQ(SwitchShownUnits(t, "68.0", true, false), "20.0");
  // Forty switches, each fed with the text just displayed; the exact comparison after the loop
  // passes only if the stored value comes back to exactly 20.0.
  for (int i = 0; i < 20; ++i) {
    SwitchShownUnits(t, NumericDisplayText(t, false), false, true);
    SwitchShownUnits(t, NumericDisplayText(t, true), true, false);
  }
  EXPECT_EQ(*t.value, 20.0);
  // A typed number is taken first.
  t.typed = true;
  // The typed "30" is read in primary units and stored, then shown in secondary units as (30 +
  // 17.7778) × 1.8 = 86.0.
  EXPECT_EQ(SwitchShownUnits(t, "30", false, true), "86.0");
  EXPECT_EQ(*t.value, 30.0);
  // No number: nothing changes.
  t.typed = true;
  // A text with no number gives an empty result, leaves the typed flag set and leaves the stored
  // 30 untouched.
  EXPECT_FALSE(SwitchShownUnits(t, "hot", false, true));
  EXPECT_TRUE(t.typed);
  EXPECT_EQ(*t.value, 30.0);
}

TEST(CheckAssignedFiles, BlankStopsMissingAsksListingsPass) {
  const std::string there = (std::filesystem::temp_directory_path() / "velmoran_assigned.dat").string();
  // The file is written so that the first two cases name a file that exists.
  std::ofstream(there) << "1\n";
  struct Case {
    std::string file;
    std::optional<std::string> notice;
    bool question;
  };
  // An existing path passes with or without quotes, and so does a missing name ending in .LST.
  // Spaces or an empty pair of quotes stop the run with an error. Any other missing file asks a
  // yes/no question.
  const Case cases[] = {
      {there, std::nullopt, false},
      {"\"" + there + "\"", std::nullopt, false},
      {"/no/such/RUN.LST", std::nullopt, false},
      {"  ", "The name of the file for Weather file is blank.  Calculations can not proceed.", false},
      {"\"\"", "The name of the file for Weather file is blank.  Calculations can not proceed.", false},
      {"/no/such/weather.dat", "File /no/such/weather.dat for Weather file was not found. Continue anyway?", true},
  };
  for (const Case& c : cases) {
    // A fresh deck for each case, so a file set by one case cannot leak into the next. The label
    // after "?" is the name the notices quote.
    FormDeck deck = test::Parse("ASSIGN weather.dat 10\n*|?Weather file|0\n");
    ASSERT_EQ(deck.items.size(), 1u);
    deck.items[0].As<FileInput>().file = c.file;
    const std::optional<AssignCheck> check = CheckAssignedFiles(deck);
    // A notice is expected exactly when the case lists one; streaming the file name identifies the
    // failing case.
    ASSERT_EQ(check.has_value(), c.notice.has_value()) << c.file;
    if (!check) continue;
    EXPECT_EQ(check->notice.text, *c.notice);
    EXPECT_EQ(check->question, c.question);
    // The notice kind follows the question flag: yes/no warning when asking, error otherwise.
    EXPECT_EQ(check->notice.kind, c.question ? kNoticeWarningYesNo : kNoticeError);
  }
  // The first input with a problem speaks.
  FormDeck two = test::Parse("ASSIGN a.dat 10\n*|?First|0\nASSIGN b.dat 11\n*|?Second|0\n");
  ASSERT_EQ(two.items.size(), 2u);
  two.items[0].As<FileInput>().file = there;
  two.items[1].As<FileInput>().file = "";
  // The first input names an existing file, so the blank second input is the one reported.
  EXPECT_EQ(CheckAssignedFiles(two)->notice.text,
            "The name of the file for Second is blank.  Calculations can not proceed.");
  std::remove(there.c_str());
}

}  // namespace
}  // namespace velmoran
