#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/DeckBase.h"

namespace velmoran {

// The files a run leaves beside a deck, found in any letter case.
struct DeckCompanions {
  std::string base;
  std::string listing;               // base + ".LST", or ""
  std::string plot;                  // base + ".PLT", or ""
  std::string table;                 // base + ".TBL", or ""
  std::string diagram;               // base + ".BMP", else base + ".WMF", or ""
  std::vector<std::string> outputs;  // every base + ".O*", sorted by name
};

// A companion file: base + extension, the exact name first, then any case.
std::optional<std::string> FindCompanion(std::string_view base, std::string_view extension);

// The output files of a base: base + ".O*" among normal files, by name.
std::vector<std::string> FindOutputFiles(std::string_view base);

DeckCompanions FindDeckCompanions(std::string_view deckName);

}  // namespace velmoran
