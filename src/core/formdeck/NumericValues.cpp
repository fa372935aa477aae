#include "core/formdeck/NumericValues.h"

#include <cmath>
#include <utility>

#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {

double ToSecondaryUnits(const NumericInput& input, double value) { return (value + input.offset) * input.factor; }

double ToPrimaryUnits(const NumericInput& input, double value) { return value / input.factor - input.offset; }

std::string NumericDisplayText(const NumericInput& input, bool secondaryUnits) {
  if (!input.value) return input.valueText;
  return FormatNumber(input.format, secondaryUnits ? ToSecondaryUnits(input, *input.value) : *input.value);
}

namespace {

// A limit in the unit system shown. The limits are written in primary units;
// in secondary units they are converted and rounded as the input shows its
// value, so that a value shown at a limit is within it. Open limits stay open.
double ShownLimit(const NumericInput& input, double limit, bool secondaryUnits) {
  if (!secondaryUnits || std::fabs(limit) >= kInfValue) return limit;
  const double converted = ToSecondaryUnits(input, limit);
  return ReadNumber(FormatNumber(input.format, converted)).value_or(converted);
}

}  // namespace

std::optional<std::string> NumericInputProblem(const NumericInput& input, std::string_view text, bool secondaryUnits) {
  const std::optional<double> value = ReadNumber(text);
  if (!value) return TrimSpaces(text).empty() ? "The input field is empty" : "Illegal character in input";
  double minimum = ShownLimit(input, input.minimum, secondaryUnits);
  double maximum = ShownLimit(input, input.maximum, secondaryUnits);
  if (minimum > maximum) std::swap(minimum, maximum);  // a negative factor turns the range round
  if (*value < minimum || *value > maximum)
    return "This parameter must be >= " + FormatNumber(input.format, minimum) +
           " and <= " + FormatNumber(input.format, maximum);
  return std::nullopt;
}

std::optional<std::string> SwitchShownUnits(NumericInput& input, std::string_view shownText, bool shownSecondary,
                                            bool toSecondary) {
  const std::optional<double> shown = ReadNumber(shownText);
  if (!shown) return std::nullopt;
  if (input.typed || !input.value) input.value = shownSecondary ? ToPrimaryUnits(input, *shown) : *shown;
  input.typed = false;
  return NumericDisplayText(input, toSecondary);
}

}  // namespace velmoran
