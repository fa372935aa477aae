#pragma once

#include <string>
#include <vector>

namespace velmoran {

// Axis ranges, tick counts and label decimals proposed for a data range.
struct AxisProposal {
  double min = 0, max = 1;
  int count = 5;         // tick intervals
  int decimals = 1;      // label decimals
  bool rounded = false;  // false when the range was left as the data gave it
};

// Rounds the range outward to a step of 1, 2 or 5 times a power of ten,
// picks a tick count that divides it, and trims empty end intervals.
AxisProposal ProposeAxis(double dataMin, double dataMax);

// The text an axis range box shows for a value: decimals + 1 significant digits.
std::string AxisValueText(double value, int decimals);

struct AxisTick {
  double value = 0;
  bool labelled = true;
  bool operator==(const AxisTick&) const = default;
};

// The ticks of a linear axis with `count` intervals, from min to max.
std::vector<AxisTick> LinearTicks(double min, double max, int count);

// The ticks of a logarithmic axis: 1 to 9 times each power of ten (only the
// powers when the axis spans more than 3 decades), from min to max; the first
// tick and the powers of ten are labelled. Empty when min is not positive.
std::vector<AxisTick> LogTicks(double min, double max);

// Ticks of either kind.
std::vector<AxisTick> AxisTicks(double min, double max, int count, bool logarithmic);

// Decades of a logarithmic axis, rounded to the nearest whole number.
int LogDecades(double min, double max);

// The pixel of a value on an axis running from pixel `low` (at min) to pixel
// `high` (at max), limited to -32600..32600 so that far values never wrap.
int ValueToPixel(double value, double min, double max, bool logarithmic, int low, int high);

}  // namespace velmoran

namespace velmoran {

// A number label split for drawing: the base text and the exponent drawn as a
// superscript after it ("" when the label has no exponent). "1.5E+03" is
// "1.5x10" with "3"; "1E-02" is "10" with "-2".
struct AxisLabelParts {
  std::string base;
  std::string exponent;
  bool operator==(const AxisLabelParts&) const = default;
};
AxisLabelParts SplitAxisLabel(const std::string& formatted);

}  // namespace velmoran
