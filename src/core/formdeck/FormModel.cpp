/*
 * Implements the out-of-line members of the form model: the default text levels, bounds-checked
 * field lookup in a data file, the main text of each item kind, and a case-insensitive search for
 * a section or block by name.
 */
#include "core/formdeck/FormModel.h"

#include "core/common/TextUtils.h"

namespace velmoran {

// Level 1 becomes bold red and level 3 blue, while level 2 keeps the TextLevel defaults.
std::array<TextLevel, 3> FormStyle::DefaultLevels() {
  std::array<TextLevel, 3> levels;
  levels[0].style.bold = true;
  levels[0].colour = {255, 0, 0};
  levels[2].colour = {0, 0, 255};
  return levels;
}

const std::string& DataFile::Field(int entry, int column) const {
  // Out-of-range lookups return a reference to this static empty string, so callers can always
  // hold a const reference.
  static const std::string kNone;
  if (entry < 0 || static_cast<std::size_t>(entry) >= entries.size() || column < 1) return kNone;
  const std::vector<std::string>& fields = entries[static_cast<std::size_t>(entry)];
  // Columns are 1-based: column 1 reads fields[0], and column 0 or entry -1 gives "".
  if (static_cast<std::size_t>(column) > fields.size()) return kNone;
  return fields[static_cast<std::size_t>(column - 1)];
}

const std::string& FormItem::MainText() const {
  struct Visitor {
    const std::string& operator()(const TextLine& d) const { return d.caption; }
    const std::string& operator()(const NumericInput& d) const { return d.description; }
    const std::string& operator()(const DropDownInput& d) const { return d.description; }
    const std::string& operator()(const FileInput& d) const { return d.description; }
    const std::string& operator()(const Picture& d) const { return d.isText ? d.text : d.file; }
    const std::string& operator()(const Box& d) const { return d.name; }
  };
  return std::visit(Visitor{}, data);
}

// Searches linearly in deck order and returns the first matching box.
int FormDeck::FindBox(std::string_view name) const {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].IsBox() && SameTextUpper(items[i].As<Box>().name, name)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace velmoran
