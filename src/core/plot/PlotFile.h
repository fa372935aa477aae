#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Notice.h"
#include "core/plot/PlotRecord.h"

namespace velmoran {

inline constexpr std::size_t kPlotCaptionSize = 256;

// The plot-settings file (".VPL"): the caption as string[255], the plot
// record, then for each series its record again, its X and its Y doubles.
std::string EncodePlotFile(const Plot& plot);

struct PlotFileRead {
  std::optional<Plot> plot;
  std::optional<Notice> notice;
};

// Reads a plot-settings file. Every count is checked against the file's size
// before anything is allocated: a short or foreign file gives a notice naming
// the file. The series record that precedes each series' values is the one
// kept.
PlotFileRead ReadPlotFile(std::string_view path);

// Writes the file through the safe write layer; a notice when it fails.
std::optional<Notice> WritePlotFile(std::string_view path, const Plot& plot);

// The notices of the reader.
Notice DamagedPlotFileNotice(std::string_view path);
Notice PlotMemoryNotice();

}  // namespace velmoran
