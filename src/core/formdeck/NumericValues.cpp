#include "core/formdeck/NumericValues.h"

#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"

namespace velmoran {

double ToSecondaryUnits(const NumericInput& input, double value) { return (value + input.offset) * input.factor; }

double ToPrimaryUnits(const NumericInput& input, double value) { return value / input.factor - input.offset; }

std::string NumericDisplayText(const NumericInput& input, bool secondaryUnits) {
  if (!input.value) return input.valueText;
  return FormatNumber(input.format, secondaryUnits ? ToSecondaryUnits(input, *input.value) : *input.value);
}

std::optional<std::string> NumericInputProblem(const NumericInput& input, std::string_view text) {
  const std::optional<double> value = ReadNumber(text);
  if (!value) return TrimSpaces(text).empty() ? "The input field is empty" : "Illegal character in input";
  if (*value < input.minimum || *value > input.maximum)
    return "This parameter must be >= " + FormatNumber(input.format, input.minimum) +
           " and <= " + FormatNumber(input.format, input.maximum);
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
