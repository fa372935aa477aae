#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// The output files of a deck's folder that can be plotted: its "*.PLT" files,
// then its "*.O*" files, never "SOLVIK.OUT". Full paths.
std::vector<std::string> ListPlotFiles(std::string_view deckFileName);

// Whether New Plot is enabled: a current deck whose folder holds such a file.
bool HasPlotFiles(std::string_view deckFileName);

}  // namespace velmoran
