/*
 * Finds a deck's companion files from its base name: listing, plot, table, diagram and numbered
 * outputs, each looked up in any letter case.
 */
#include "core/shell/DeckFiles.h"

#include "core/common/Files.h"

namespace velmoran {

std::optional<std::string> FindCompanion(std::string_view base, std::string_view extension) {
  return FindPathAnyCase(std::string(base) + std::string(extension));
}

namespace {

// The folder and name parts of a base; a base that ends in a separator has
// an empty name and no companions.
std::pair<std::string, std::string> SplitBase(std::string_view base) {
  const std::size_t pos = base.find_last_of("\\/");
  if (pos == std::string_view::npos) return {std::string(), std::string(base)};
  // A separator at position 0 keeps the root as the folder, e.g. "/RUN" gives "/" and "RUN", while
  // "A/RUN" gives "A" and "RUN".
  return {std::string(base.substr(0, pos == 0 ? 1 : pos)), std::string(base.substr(pos + 1))};
}

}  // namespace

std::vector<std::string> FindOutputFiles(std::string_view base) {
  const auto [folder, name] = SplitBase(base);
  if (name.empty()) return {};
  // The outputs are files named like the base with any extension starting with O, e.g. "RUN.O1".
  return FindFilesMatching(folder, name + ".O*");
}

DeckCompanions FindDeckCompanions(std::string_view deckName) {
  DeckCompanions c;
  c.base = DeckBase(deckName);
  if (SplitBase(c.base).second.empty()) return c;
  c.listing = FindCompanion(c.base, ".LST").value_or("");
  c.plot = FindCompanion(c.base, ".PLT").value_or("");
  c.table = FindCompanion(c.base, ".TBL").value_or("");
  if (DeckNameHasFullStop(deckName)) {
    // A BMP diagram wins, and WMF is tried only when there is none; diagrams are looked for only
    // when the deck name has a full stop.
    c.diagram = FindCompanion(c.base, ".BMP").value_or(FindCompanion(c.base, ".WMF").value_or(""));
  }
  c.outputs = FindOutputFiles(c.base);
  return c;
}

}  // namespace velmoran
