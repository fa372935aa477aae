/*
 * Finds the plottable output files in a deck's folder, either all of them or just the first one.
 * The "*.PLT" files are listed before the "*.O*" files, and SOLVIK.OUT is skipped.
 */
#include "core/plot/PlotFiles.h"

#include "core/common/Files.h"
#include "core/common/TextUtils.h"

namespace velmoran {
namespace {

std::vector<std::string> Search(std::string_view deckFileName, bool stopAtFirst) {
  std::vector<std::string> files;
  // No deck name means no files, so HasPlotFiles is false with no current deck.
  if (deckFileName.empty()) return files;
  std::string folder = DirectoryOf(deckFileName);
  // A bare deck file name is searched for in the working directory.
  if (folder.empty()) folder = WorkingDirectory();
  for (const std::string& name : FindFilesMatching(folder, "*.PLT")) {
    // The pattern match is checked again against the exact extension, so only names ending in
    // ".PLT" are kept.
    if (ExtensionOf(name) != ".PLT") continue;
    files.push_back(name);
    if (stopAtFirst) return files;
  }
  for (const std::string& name : FindFilesMatching(folder, "*.O*")) {
    // "A.OUT.PLT" matches the pattern too; only extensions starting with O count.
    if (!StartsWith(ExtensionOf(name), ".O") || SameTextUpper(FileNameOf(name), "SOLVIK.OUT")) continue;
    files.push_back(name);
    if (stopAtFirst) return files;
  }
  return files;
}

}  // namespace

std::vector<std::string> ListPlotFiles(std::string_view deckFileName) { return Search(deckFileName, false); }

bool HasPlotFiles(std::string_view deckFileName) { return !Search(deckFileName, true).empty(); }

}  // namespace velmoran
