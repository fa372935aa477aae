/*
 * Turns an edited form into the items the deck writer needs and writes them over the source deck.
 * WriteForm first brings the drop-down deck values up to date from their selections. WriteItemsFor
 * then makes one WriteItem per form item, in order. The result goes to WriteDeckFile with a line
 * codec made from the request's key. The refresh changes the deck itself, so the refreshed values
 * and selections remain in the form after the write.
 */
#include "core/formdeck/FormWriteItems.h"

#include <string_view>
#include <unordered_map>

#include "core/common/NumberFormat.h"
#include "core/formdeck/DeckCipher.h"
#include "core/formdeck/NumericValues.h"

namespace velmoran {

namespace {

// Deck values taken from a data file are cut to this many characters, for plain and for linked
// drop-downs alike.
constexpr std::size_t kMaxDeckValue = 80;

}  // namespace

void RefreshDropDownValues(FormDeck& deck) {
  // Each list takes its own value; the linked drop-downs of a data file then
  // follow the last list of that file whose value names an entry. The entries
  // of a column are looked up through an index made once, on first need.
  struct FileLinks {
    bool hasLinked = false;
    int entry = -1;  // the entry the linked drop-downs follow, -1 for none
    std::unordered_map<int, std::unordered_map<std::string_view, int>> firstByColumn;
  };
  // One record per data file, indexed like deck.dataFiles; known() makes every pass skip a
  // drop-down whose dataFile is out of that range.
  std::vector<FileLinks> files(deck.dataFiles.size());
  auto known = [&](int dataFile) { return dataFile >= 0 && static_cast<std::size_t>(dataFile) < files.size(); };
  // First pass: mark the files that have a linked drop-down, so a column index is built only when
  // some drop-down will follow it.
  for (const FormItem& item : deck.items) {
    if (item.kind != ItemKind::kDropDown) continue;
    const DropDownInput& list = item.As<DropDownInput>();
    if (list.Linked() && known(list.dataFile)) files[static_cast<std::size_t>(list.dataFile)].hasLinked = true;
  }
  for (FormItem& item : deck.items) {
    if (item.kind != ItemKind::kDropDown) continue;
    DropDownInput& list = item.As<DropDownInput>();
    // Linked drop-downs, lists with no selection and lists without a valid file are skipped. A
    // later list of the same file overwrites links.entry on a hit, so the last matching list
    // decides.
    if (list.Linked() || list.selected < 0 || !known(list.dataFile)) continue;
    const DataFile& data = deck.dataFiles[static_cast<std::size_t>(list.dataFile)];
    list.deckValue = data.Field(list.selected, list.valueColumn).substr(0, kMaxDeckValue);
    FileLinks& links = files[static_cast<std::size_t>(list.dataFile)];
    if (!links.hasLinked) continue;
    auto [column, made] = links.firstByColumn.try_emplace(list.valueColumn);
    if (made) {
      // Walking backwards lets an earlier entry overwrite a later one with the same field, e.g.
      // entries 2 and 5 both holding "A" leave "A" mapped to 2.
      for (int e = static_cast<int>(data.entries.size()) - 1; e >= 0; --e)
        column->second[data.Field(e, list.valueColumn)] = e;  // the first entry wins
    }
    // The lookup uses the cut deck value, so only a field of at most kMaxDeckValue characters can
    // match it.
    if (const auto hit = column->second.find(list.deckValue); hit != column->second.end()) links.entry = hit->second;
  }
  for (FormItem& item : deck.items) {
    if (item.kind != ItemKind::kDropDown) continue;
    DropDownInput& linked = item.As<DropDownInput>();
    if (!linked.Linked() || !known(linked.dataFile)) continue;
    const int entry = files[static_cast<std::size_t>(linked.dataFile)].entry;
    // With no matching list in the file, its linked drop-downs keep their current value and
    // selection.
    if (entry < 0) continue;
    const DataFile& data = deck.dataFiles[static_cast<std::size_t>(linked.dataFile)];
    linked.deckValue = data.Field(entry, linked.valueColumn).substr(0, kMaxDeckValue);
    // The selection moves too, so the entry shown agrees with the value written.
    linked.selected = entry;
  }
}

FormWrite WriteItemsFor(const FormDeck& deck, bool secondaryUnits) {
  FormWrite write;
  for (const FormItem& item : deck.items) {
    WriteItem out;
    // An input replaces the deck line its value came from, also when a blank
    // line or another directive stands between them.
    out.line = item.IsInput() && item.bound.number > 0 ? item.bound.number : item.line;
    out.insideSection = item.section >= 0;
    const BoundLine& bound = item.bound;
    switch (item.kind) {
      case ItemKind::kTextLine: {
        const TextLine& text = item.As<TextLine>();
        // A text line without a field still pushes its WriteItem, with the default kind and no
        // replacement text.
        if (!text.hasField) break;
        out.kind = WriteItem::Kind::Replace;
        // The help number stays, so that F1 still finds the topic after a save.
        out.text = "*|*" + text.caption + "|" + text.fieldText + (text.helpField.empty() ? "" : "|" + text.helpField);
        break;
      }
      case ItemKind::kNumericInput: {
        const NumericInput& input = item.As<NumericInput>();
        if (bound.shape != BoundLine::Shape::kNameValue) break;
        out.kind = WriteItem::Kind::Replace;
        // An untyped input that holds a value writes the stored value, so the rounding of the
        // shown text never reaches the deck.
        if (!input.typed && input.value) {
          out.text = EquationLine(bound.name, DeckNumber(*input.value));
          break;
        }
        // Otherwise the shown text is read and, in secondary units, converted back, e.g. factor 2
        // and offset 0 turn a shown 10 into 5.
        const auto shown = ReadNumber(input.valueText);
        if (!shown) {
          // Text that is no number keeps the deck line as it was and is counted for the caller.
          out.keepLine = true;
          ++write.badNumbers;
          break;
        }
        const double primary = secondaryUnits ? ToPrimaryUnits(input, *shown) : *shown;
        out.text = EquationLine(bound.name, DeckNumber(primary));
        break;
      }
      case ItemKind::kDropDown: {
        const DropDownInput& list = item.As<DropDownInput>();
        // Only name-value and assignment lines are rewritten; a drop-down bound to any other shape
        // leaves its line alone.
        if (bound.shape == BoundLine::Shape::kNameValue) {
          out.kind = WriteItem::Kind::Replace;
          out.text = EquationLine(bound.name, list.deckValue);
        } else if (bound.shape == BoundLine::Shape::kAssign) {
          out.kind = WriteItem::Kind::Replace;
          out.text = AssignLine(list.deckValue, bound.unit);
        }
        break;
      }
      case ItemKind::kFileInput: {
        const FileInput& input = item.As<FileInput>();
        // A file input bound to anything but an assignment leaves its line.
        if (bound.shape != BoundLine::Shape::kAssign) break;
        out.kind = WriteItem::Kind::Replace;
        out.text = AssignLine(input.file, input.unit);
        break;
      }
      // Sections pass on their visibility instead of text.
      case ItemKind::kSection:
        out.kind = WriteItem::Kind::Section;
        out.visible = item.As<Box>().visible;
        break;
      default: break;
    }
    // Items with nothing to write are pushed as well, so the writer gets one entry per form item,
    // in form order.
    write.items.push_back(std::move(out));
  }
  return write;
}

// Both directions use the same key; the encoder ignores its line-number argument, and a refusal is
// an error notice that names the line.
LineCodec DeckLineCodec(std::int32_t key) {
  LineCodec codec;
  codec.decode = [key](std::string_view line) { return DecodeLine(line, key); };
  codec.encode = [key](std::string_view line, int) { return EncodeLine(line, key); };
  codec.refusal = [](int line) {
    return Notice{"Line " + std::to_string(line) + " cannot be encoded: it would break the file's lines.", kNoticeError,
                  true};
  };
  return codec;
}

WriteDeckResult WriteForm(FormDeck& deck, const FormWriteRequest& request, int* badNumbers) {
  // Must run before WriteItemsFor, whose drop-down cases write deckValue as it stands.
  RefreshDropDownValues(deck);
  FormWrite write = WriteItemsFor(deck, request.secondaryUnits);
  // The count is optional: a null pointer skips it.
  if (badNumbers) *badNumbers = write.badNumbers;
  WriteDeckRequest file;
  file.deckFile = request.source;
  file.deckEncoded = request.sourceEncoded;
  file.target = request.target;
  file.items = std::move(write.items);
  return WriteDeckFile(file, DeckLineCodec(request.key));
}

}  // namespace velmoran
