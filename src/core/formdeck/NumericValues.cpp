#include "core/formdeck/NumericValues.h"

namespace velmoran {

double ToSecondaryUnits(const NumericInput& input, double value) { return (value + input.offset) * input.factor; }

double ToPrimaryUnits(const NumericInput& input, double value) { return value / input.factor - input.offset; }

std::string NumericDisplayText(const NumericInput& input, bool secondaryUnits) {
  if (!input.value) return input.valueText;
  return FormatNumber(input.format, secondaryUnits ? ToSecondaryUnits(input, *input.value) : *input.value);
}

}  // namespace velmoran
