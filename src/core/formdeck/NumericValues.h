#pragma once

// Values of numeric inputs in the two unit systems and their display text.

#include <optional>
#include <string>
#include <string_view>

#include "core/formdeck/FormModel.h"

namespace velmoran {

// A primary (SI) value in the input's secondary units: (v + offset) x factor.
double ToSecondaryUnits(const NumericInput& input, double value);
// A secondary value back in primary units: v / factor - offset.
double ToPrimaryUnits(const NumericInput& input, double value);

// The text an input shows for its value in the unit system shown, in its own
// display format; the value as written when it is no number.
std::string NumericDisplayText(const NumericInput& input, bool secondaryUnits);

// The message for a text typed into a numeric input, or nothing when it is a
// number within the input's limits, taken in the unit system the text is in.
std::optional<std::string> NumericInputProblem(const NumericInput& input, std::string_view text, bool secondaryUnits);

// The units shown change: a typed number becomes the input's value first
// (the value stays in primary units, so converting back and forth never wears
// it down by the rounding of what is shown), and the text to show in the
// other system is returned. Nothing, and no change, for a text that is no
// number.
std::optional<std::string> SwitchShownUnits(NumericInput& input, std::string_view shownText, bool shownSecondary,
                                            bool toSecondary);

}  // namespace velmoran
