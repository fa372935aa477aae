#pragma once

#include <optional>
#include <string_view>

#include "core/common/Notice.h"

namespace velmoran {

// The outcome of checking the text of a numeric entry field against a range.
struct NumberCheck {
  bool ok = false;
  double value = 0.0;
  std::optional<Notice> notice;  // the message to show on failure, if any
};

// Checks a field's text (an empty text counts as one blank) for a number in
// the range of the given kind:
//   1 value > low, 2 value >= low, 3 low <= value <= high, 4 value <= high,
//   5 low < value < high, 6 as 3 with whole-number bounds in the message,
//   65 low <= value < high (no message); any other kind accepts every number,
//   a negative kind fails without a message.
NumberCheck CheckNumberEdit(std::string_view text, int kind, double low, double high);

}  // namespace velmoran
