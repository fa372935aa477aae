/*
 * Checks how a numeric input's stored value is shown in primary and secondary units and converted
 * back. Plain numbers get one decimal place, 2500 is shown in scientific notation, and an
 * expression such as "2*K" is shown exactly as written.
 */
#include "core/formdeck/NumericValues.h"

#include <gtest/gtest.h>

#include "FormdeckTestSupport.h"

namespace velmoran {
namespace {

TEST(NumericValues, DisplayInBothUnitSystems) {
  const FormDeck deck = test::Parse(
      "T = 20\n*|Set point|C|F|17.7778|1.8|-50|50.0|0\n"
      "P = 2500\n*|Power|W|Btu/h|0|3.41214|0|1E5|0\n"
      "N = 2*K\n*|Expression|-|-|0|1|0|10|0\n");
  ASSERT_EQ(deck.items.size(), 3u);
  const NumericInput& temperature = deck.items[0].As<NumericInput>();
  EXPECT_EQ(NumericDisplayText(temperature, false), "20.0");
  EXPECT_EQ(NumericDisplayText(temperature, true), "68.0");
  EXPECT_NEAR(ToPrimaryUnits(temperature, 68.0), 20.0, 1e-3);
  EXPECT_EQ(NumericDisplayText(deck.items[1].As<NumericInput>(), false), "2.5000E+03");
  EXPECT_EQ(NumericDisplayText(deck.items[2].As<NumericInput>(), true), "2*K");

  NumericInput doubled;
  doubled.factor = 2;
  // A default input given factor 2 halves what is shown.
  EXPECT_EQ(ToPrimaryUnits(doubled, 2), 1);  // 2 shown in secondary units is 1 in primary units
}

}  // namespace
}  // namespace velmoran
