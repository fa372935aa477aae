/*
 * Builds in memory the deck a save would write and marks which lines differ from the file on disk,
 * and reads a deck file's lines for that comparison.
 */
#include "core/formdeck/DeckPreview.h"

#include "core/common/Files.h"
#include "core/formdeck/DeckWriter.h"
#include "core/formdeck/FormWriteItems.h"

namespace velmoran {

DeckPreview PreviewDeck(FormDeck& deck, const std::vector<std::string>& sourceLines,
                        const std::vector<std::string>& diskLines, bool secondaryUnits) {
  // Changes deck itself, as a save does, before its items are written.
  RefreshDropDownValues(deck);
  DeckPreview preview;
  preview.lines = WrittenDeckLines(sourceLines, WriteItemsFor(deck, secondaryUnits).items);
  preview.changed.reserve(preview.lines.size());
  for (std::size_t i = 0; i < preview.lines.size(); ++i) {
    // Lines beyond the disk file's end count as changed; disk lines past the preview's end are not
    // counted.
    const bool changed = i >= diskLines.size() || diskLines[i] != preview.lines[i];
    preview.changed.push_back(changed);
    preview.changedCount += changed ? 1 : 0;
  }
  return preview;
}

std::optional<std::vector<std::string>> ReadDeckLines(std::string_view file, bool encoded, std::int32_t key) {
  const FileRead read = ReadFileChecked(file);
  if (!read) return std::nullopt;
  std::vector<std::string> lines = SplitLines(*read.bytes);
  if (encoded) {
    const LineCodec codec = DeckLineCodec(key);
    // Each line is decoded on its own with the key's codec.
    for (std::string& line : lines) line = codec.decode(line);
  }
  return lines;
}

}  // namespace velmoran
