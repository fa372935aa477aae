#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Files.h"
#include "core/formdeck/DeckFileAccess.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/FormLayout.h"

namespace velmoran::test {

// Files held in memory, found by exact name.
class MemoryFiles : public DeckFileAccess {
 public:
  std::map<std::string, std::string> files;

  std::optional<std::string> Find(std::string_view name) const override {
    return files.count(std::string(name)) ? std::optional<std::string>(std::string(name)) : std::nullopt;
  }
  std::optional<std::string> Read(std::string_view path) const override {
    const auto found = files.find(std::string(path));
    return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
};

// Parses a deck written as one text with "\n" line ends.
inline FormDeck Parse(std::string_view text, const DeckFileAccess& files = MemoryFiles{}) {
  return ParseFormDeck(SplitLines(text), files);
}

// Every character 7 pixels wide, every text 16 pixels high, in any font.
class FixedMetrics : public FontMetrics {
 public:
  int Width(const FontSpec&, std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
  int Height(const FontSpec&, std::string_view) const override { return 16; }
};

inline std::string FixturesFolder() { return std::string(VELMORAN_FIXTURES) + "/formdeck"; }

}  // namespace velmoran::test

namespace velmoran {
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << '{' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << '}';
}
}  // namespace velmoran
