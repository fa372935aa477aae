/*
 * Axis arithmetic for plots. ProposeAxis rounds a data range to a tidy step and tick count.
 * LinearTicks and LogTicks list the tick positions between a chosen min and max. ValueToPixel maps
 * values onto screen pixels. SplitAxisLabel breaks a formatted number into a base and a
 * superscript exponent. The tick functions and ValueToPixel share no state, and every function can
 * be called on its own.
 */
#include "core/plot/PlotAxis.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberFormat.h"

namespace velmoran {
namespace {

constexpr int kPixelLimit = 32600;
// Upper bound on the ticks either tick list returns, so a step too small to advance t cannot loop
// forever.
constexpr int kMaxTicks = 10000;

// A count that falls below 5 is doubled.
int Fewer(int count) {
  // Drops one interval; 4 becomes 3 and then doubles to 6, so trimming never leaves fewer than 5
  // intervals.
  --count;
  return count < 5 ? 2 * count : count;
}

// Scales the number of steps up by tens until it reaches 10. It then picks the largest n from 9
// down to 4 that divides it within 1E-6, and falls back to 5.
int TickCount(double min, double max, double step) {
  double q = (max - min) / step;
  for (int guard = 0; q < 10 && q > 0 && guard < 400; ++guard) q *= 10;
  for (int n = 9; n >= 4; --n) {
    const double m = std::round(q / n);
    if (std::fabs(n * m - q) <= 1.0E-6) return n;
  }
  return 5;
}

}  // namespace

AxisProposal ProposeAxis(double dataMin, double dataMax) {
  AxisProposal p;
  p.min = dataMin;
  p.max = dataMax;
  const double r = dataMax - dataMin;
  // A range equal to either constant here, or narrower than 1E-9, skips rounding. A nearly empty
  // range is widened by 0.5 on each side so that the axis has width.
  if (r == 9.99E99 || r == 1.0E99 || std::fabs(r) < 1.0E-9) {
    if (std::fabs(r) < 1.0E-9) {
      p.max = dataMax + 0.5;
      p.min = dataMin - 0.5;
    }
    return p;
  }
  // No positive, finite range: nothing to round.
  if (!(r > 0) || !std::isfinite(r)) return p;

  // Step is the power of ten at or below the range, made smaller by 5 or 2 only when it is still
  // larger than the range.
  const int power = static_cast<int>(std::trunc(std::log10(r)));
  double step = PowerInt(power, 10.0);
  if (step / 5 > r) {
    step /= 5;
  } else if (step / 2 > r) {
    step /= 2;
  }

  // min is rounded down and max rounded up to whole steps. For data 0..7: power 0, step 1, min 0,
  // max trunc(7.99) = 7.
  double min = step * std::trunc(dataMin / step);
  while (dataMin < min) min -= step;
  double max = step * std::trunc((dataMax + 0.99 * step) / step);
  while (max < dataMax) max += step;

  // For 0..7, q = 7 scales to 70, and 7 is the first n that divides it, so there are 7 intervals;
  // d = 1 gives k = 0 and 1 decimal.
  int count = TickCount(min, max, step);
  int decimals = 3;
  if (std::abs(power) < 5) {
    const double d = (max - min) / count;
    const int k = static_cast<int>(std::round(std::log10(d)));
    decimals = k <= 0 ? 1 - k : 0;
  }

  // Trim empty intervals at both ends until nothing changes.
  for (int round = 0; round < 1000; ++round) {
    bool changed = false;
    if (count == 5) {
      count = 10;
      changed = true;
    }
    // v is the last inner tick. If the data end at or below it, the top interval is empty and is
    // cut off; w does the same at the bottom.
    const double v = min + (count - 1) * (max - min) / count;
    if (dataMax <= v) {
      max = v;
      count = Fewer(count);
      changed = true;
    }
    const double w = min + (max - min) / count;
    if (dataMin >= w) {
      min = w;
      count = Fewer(count);
      changed = true;
    }
    if (!changed) break;
  }
  p.min = min;
  p.max = max;
  p.count = count;
  p.decimals = decimals;
  p.rounded = true;
  return p;
}

std::string AxisValueText(double value, int decimals) {
  return FormatNumber(ChooseNumberFormat(value, decimals + 1), value);
}

std::vector<AxisTick> LinearTicks(double min, double max, int count) {
  std::vector<AxisTick> ticks;
  if (!std::isfinite(min) || !std::isfinite(max)) return ticks;
  ticks.push_back({min, true});
  if (!(max > min)) return ticks;
  // A count below 1 is treated as 1 interval.
  const double n = std::max(count, 1);
  // max - min may pass the largest double; the step need not.
  const double step = std::isfinite(max - min) ? (max - min) / n : max / n - min / n;
  double t = min;
  while (static_cast<int>(ticks.size()) < kMaxTicks) {
    t += step;
    // The final tick is set to max itself, so rounding in the running sum never leaves it short.
    // For LinearTicks(0, 1, 4) the ticks are 0, 0.25, 0.5, 0.75, 1.
    if (t >= max || !(step > 0)) {
      ticks.push_back({max, true});
      break;
    }
    ticks.push_back({t, true});
  }
  return ticks;
}

int LogDecades(double min, double max) {
  if (!(min > 0) || !(max > 0)) return 0;
  return static_cast<int>(std::round(std::log10(max) - std::log10(min)));
}

std::vector<AxisTick> LogTicks(double min, double max) {
  std::vector<AxisTick> ticks;
  if (!(min > 0) || !std::isfinite(min) || !std::isfinite(max)) return ticks;
  ticks.push_back({min, true});
  if (!(max > min)) return ticks;
  const bool powersOnly = LogDecades(min, max) > 3;
  double t = min;
  while (static_cast<int>(ticks.size()) < kMaxTicks) {
    // Splits t into a mantissa m in [1, 10) and an exponent e. The corrections below cover log10
    // landing just under a whole number, as with 1000.
    int e = static_cast<int>(std::trunc(std::log10(t)));
    double m = t / PowerInt(e, 10.0);
    if (m < 1) {
      --e;
      m *= 10;
    }
    if (m >= 9.9999999) {
      ++e;
      m /= 10;
    }
    int j = 1;
    while (j < 10 && (!(j > 1.001 * m) || (powersOnly && j != 1))) ++j;
    double next = j * PowerInt(e, 10.0);
    // When rounding makes the next tick equal t, it jumps a decade so that the loop advances.
    if (next == t) next *= 10;
    const bool labelled = j == 1 || j == 10;
    if (next >= max) {
      ticks.push_back({max, labelled});
      break;
    }
    ticks.push_back({next, labelled});
    t = next;
  }
  return ticks;
}

std::vector<AxisTick> AxisTicks(double min, double max, int count, bool logarithmic) {
  return logarithmic ? LogTicks(min, max) : LinearTicks(min, max, count);
}

int ValueToPixel(double value, double min, double max, bool logarithmic, int low, int high) {
  double f = 0;
  if (logarithmic) {
    // Zero and negative values lie infinitely far below a logarithmic axis,
    // all on the same side.
    const double logValue = value > 0 ? std::log10(value) : -HUGE_VAL;
    // For a logarithmic axis the fraction runs on log10 values. min and max must be positive for
    // it to be finite.
    f = (logValue - std::log10(min)) / (std::log10(max) - std::log10(min));
  } else if (std::isfinite(max - min)) {
    f = (value - min) / (max - min);
  } else {
    // A range wider than the largest double: halves keep the fraction finite.
    f = (value / 2 - min / 2) / (max / 2 - min / 2);
  }
  // Halves go to the even neighbour, as the default rounding mode does.
  const double pixel = low + std::nearbyint(f * (high - low));
  // A NaN fraction, such as one from an empty range, maps to the lowest pixel.
  if (std::isnan(pixel)) return -kPixelLimit;
  return static_cast<int>(std::clamp(pixel, double{-kPixelLimit}, double{kPixelLimit}));
}

}  // namespace velmoran

namespace velmoran {

AxisLabelParts SplitAxisLabel(const std::string& formatted) {
  const std::size_t e = formatted.find('E');
  if (e == std::string::npos) return {formatted, ""};
  const std::string mantissa = formatted.substr(0, e);
  std::string exponent = formatted.substr(e + 1);
  // The exponent loses its plus sign and one leading zero: "+03" becomes "3", "-02" becomes "-2",
  // and "-10" is unchanged.
  if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
  if (!exponent.empty() && exponent[0] == '-') {
    if (exponent.size() > 2 && exponent[1] == '0') exponent.erase(1, 1);
  } else if (exponent.size() > 1 && exponent[0] == '0') {
    exponent.erase(0, 1);
  }
  // A mantissa of exactly 1 or -1 is shown as a bare power of ten, without "1x".
  if (mantissa == "1") return {"10", exponent};
  if (mantissa == "-1") return {"-10", exponent};
  return {mantissa + "x10", exponent};
}

}  // namespace velmoran
