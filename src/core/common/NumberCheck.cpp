/*
 * Checks a numeric field's text: ReadNumber parses it, the kind picks a range test, and a failed
 * test gives an error notice without a beep. The notice text is an ErrorNumberText prefix followed
 * by the bounds, written by ChooseNumberFormat and FormatNumber.
 */
#include "core/common/NumberCheck.h"

#include <string>

#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {

namespace {

std::string BoundText(double bound, int significantDigits) {
  return FormatNumber(ChooseNumberFormat(bound, significantDigits), bound);
}

NumberCheck Failure(std::optional<std::string> message) {
  NumberCheck result;
  if (message) result.notice = Notice{*message, kNoticeError, false};
  return result;
}

}  // namespace

NumberCheck CheckNumberEdit(std::string_view text, int kind, double low, double high) {
  const std::optional<double> read = ReadNumber(text.empty() ? std::string_view(" ") : text);
  if (!read) return Failure(ErrorNumberText(2));
  // A negative kind fails only after the text has parsed, so unreadable text still gets its
  // message.
  if (kind < 0) return Failure(std::nullopt);
  const double v = *read;
  switch (kind) {
    case 1:
      // Example: with low 0, kind 1 rejects 0 itself, while kind 2 accepts it.
      if (!(v > low)) return Failure(ErrorNumberText(3) + BoundText(low, 3));
      break;
    case 2:
      if (!(v >= low)) return Failure(ErrorNumberText(4) + BoundText(low, 3));
      break;
    case 3:
      if (!(low <= v && v <= high))
        return Failure(ErrorNumberText(5) + BoundText(low, 3) + " and <=" + BoundText(high, 3));
      break;
    case 4:
      if (!(v <= high)) return Failure(ErrorNumberText(6) + BoundText(high, 3));
      break;
    case 5:
      if (!(low < v && v < high)) return Failure(ErrorNumberText(7) + BoundText(low, 3) + " and " + BoundText(high, 3));
      break;
    case 6:
      // Kind 6 tests as kind 3 does, but formats the bounds for zero significant digits.
      if (!(low <= v && v <= high))
        return Failure(ErrorNumberText(5) + BoundText(low, 0) + " and <=" + BoundText(high, 0));
      break;
    case 65:
      // Kind 65 leaves the top bound open and shows nothing: the caller gets ok false and no
      // notice.
      if (!(low <= v && v < high)) return Failure(std::nullopt);
      break;
    default: break;
  }
  NumberCheck result;
  result.ok = true;
  result.value = v;
  return result;
}

}  // namespace velmoran
