/*
 * Checks CheckNumberEdit, which reads an edit's text as a number and tests it against a kind code
 * and the bounds low and high. It gives ok, the value and an optional error notice. The table
 * shows kinds that refuse with a numbered message and others that refuse silently: kind 65 refuses
 * 10 against a high of 10 with no notice, and an unknown kind such as -1 refuses any text.
 */
#include "core/common/NumberCheck.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

TEST(CheckNumberEdit, AcceptsAndRejectsByKind) {
  const struct {
    const char* text;
    int kind;
    double low, high;
    bool ok;
    const char* message;  // nullptr: no message
  } cases[] = {
      {"5", 1, 0, 0, true, nullptr},
      {"0", 1, 0, 0, false, "Error #30.0"},
      {"0", 2, 0, 0, true, nullptr},
      {"-1", 2, 0, 0, false, "Error #40.0"},
      {"10", 3, 1, 10, true, nullptr},
      {"11", 3, 1, 10, false, "Error #51.000 and <=10.00"},
      {"11", 4, 0, 10, false, "Error #610.00"},
      {"1", 5, 1, 10, false, "Error #71.000 and 10.00"},
      {"5", 5, 1, 10, true, nullptr},
      {"11", 6, 1, 10, false, "Error #51 and <=10"},
      {"10", 65, 1, 10, false, nullptr},
      {"9.5", 65, 1, 10, true, nullptr},
      {"1e30", 99, 0, 0, true, nullptr},
      {"abc", 99, 0, 0, false, "Error #2"},
      {"", 99, 0, 0, false, "Error #2"},  // empty counts as a blank
      {"5", -1, 0, 0, false, nullptr},
  };
  for (const auto& c : cases) {
    const NumberCheck r = CheckNumberEdit(c.text, c.kind, c.low, c.high);
    EXPECT_EQ(r.ok, c.ok) << c.text << " kind " << c.kind;
    if (c.message) {
      ASSERT_TRUE(r.notice) << c.text << " kind " << c.kind;
      EXPECT_EQ(r.notice->text, c.message);
      EXPECT_EQ(r.notice->kind, kNoticeError);
    } else {
      EXPECT_FALSE(r.notice) << c.text << " kind " << c.kind;
    }
    if (!r.ok) {
      // Each refused case leaves value at 0.0.
      EXPECT_EQ(r.value, 0.0);
    }
  }
  // An accepted text gives its number, here 2.5 inside 0 to 10.
  EXPECT_EQ(CheckNumberEdit("2.5", 3, 0, 10).value, 2.5);
}

}  // namespace
}  // namespace velmoran
