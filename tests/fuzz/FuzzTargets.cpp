/*
 * Collects the fuzz targets: each one takes the input bytes and hands them to one reader, either
 * whole, split into lines, or first written to a file in a scratch folder for readers that take a
 * path. Form decks go through ExerciseForm, which parses the deck, lays it out with fixed font
 * metrics, clicks every box and writes the deck back. While parsing, TwoFiles answers every file
 * the deck names, so the parser never touches the disk. kTargets pairs each name with its function
 * and ends with a null entry, and FindTarget searches it by name.
 */
#include "FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/common/Files.h"
#include "core/decktools/MakeDeck.h"
#include "core/formdeck/BitmapSize.h"
#include "core/formdeck/DataFileReader.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/DeckWriter.h"
#include "core/formdeck/FormLayout.h"
#include "core/formdeck/FormStates.h"
#include "core/formdeck/FormWriteItems.h"
#include "core/help/HelpText.h"
#include "core/help/IndexFile.h"
#include "core/help/TopicHelp.h"
#include "core/package/ElfFile.h"
#include "core/package/PanoraIdFile.h"
#include "core/plot/ColumnTable.h"
#include "core/plot/PlotFile.h"
#include "core/setup/EngineOptions.h"
#include "core/shell/DefaultsFile.h"
#include "core/shell/RecentFiles.h"
#include "core/table/TableFile.h"

namespace velmoran::fuzz {

namespace {

// A scratch folder of this process, for the readers that take a path.
const std::filesystem::path& Scratch() {
  // Built once, on first use, and then shared by every later input. The random number in the name
  // keeps two fuzz processes that run side by side out of each other's folder.
  static const std::filesystem::path folder = [] {
    std::random_device random;
    auto path = std::filesystem::temp_directory_path() / ("velmoran-fuzz-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

// Truncating means each input fully replaces the previous one under the same name, so a reader
// never sees bytes left over from a longer earlier input. The returned path is the same on every
// call with the same name.
std::string WriteScratch(std::string_view name, std::string_view bytes) {
  const std::string path = (Scratch() / std::string(name)).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Data files and pictures a fuzzed deck names: one of each, always found.
class TwoFiles : public DeckFileAccess {
 public:
  // The .BMP test comes first, so any name with that extension gets the picture. An empty name
  // finds nothing, and any other name finds the data text.
  std::optional<std::string> Find(std::string_view name) const override {
    const std::string ext = ExtensionOf(name);
    if (ext == ".BMP") return std::string("picture");
    if (name.empty()) return std::nullopt;
    return std::string("data");
  }
  std::optional<std::string> Read(std::string_view path) const override {
    if (path == "picture")
      return std::string(
          "BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00"
          "\x10\x00\x00\x00\x08\x00\x00\x00\x01\x00\x18\x00",
          30);
    return std::string("3\r\nConcrete, 1.4\r\nBrick, 0.8\r\nWood, 0.13\r\n");
  }
};

// Font widths fixed per byte make the layout the same on every machine and independent of any font
// library. For example, "Wall" measures 7 × 4 = 28 wide and 16 high.
class FixedMetrics : public FontMetrics {
 public:
  int Width(const FontSpec&, std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
  int Height(const FontSpec&, std::string_view) const override { return 16; }
};

// The whole life of a form: parse, lay out, click every box, write it back.
void ExerciseForm(const std::vector<std::string>& lines) {
  // Form items are addressed by index, since the click functions take the deck and the item's
  // position rather than a reference.
  FormDeck deck = ParseFormDeck(lines, TwoFiles{});
  FormLayout layout = LayoutForm(deck, FixedMetrics{});
  for (int i = 0; i < static_cast<int>(deck.items.size()); ++i) {
    const FormItem& item = deck.items[static_cast<std::size_t>(i)];
    if (item.kind != ItemKind::kCheckBoxBlock && item.kind != ItemKind::kRadioBlock) continue;
    const auto choices = static_cast<int>(item.As<Box>().choices.size());
    // Checkbox choices are set on for even indexes and off for odd ones, so a block of 3 choices
    // goes on, off, on. Radio blocks select each choice in turn. Each click's changes are applied
    // to the layout before the next click.
    for (int c = 0; c < choices; ++c) {
      const auto changes =
          item.kind == ItemKind::kCheckBoxBlock ? ClickCheckBox(deck, i, c, c % 2 == 0) : ClickRadioButton(deck, i, c);
      ApplyBoxChanges(layout, changes);
    }
  }
  // Writing uses the original lines together with the items after all the clicks, so the writer
  // has to merge changed items back into the unchanged text.
  RefreshDropDownValues(deck);
  (void)WrittenDeckLines(lines, WriteItemsFor(deck, true).items);
}

void DefaultsFile(std::string_view bytes) { (void)ReadDefaultsFrom(WriteScratch("VELMORAN.DFT", bytes)); }

void RecentList(std::string_view bytes) {
  RecentFiles recent;
  // The list is loaded from the fuzzed file, then read for the menu, added to and serialized, so a
  // bad entry reaches every step that uses the list.
  recent.Load(WriteScratch("VELMORAN.FNL", bytes));
  (void)recent.MenuEntries();
  recent.Add("/tmp/deck.dck");
  (void)recent.Serialize();
}

void EngineOptionsFile(std::string_view bytes) { (void)ParseEngineOptions(SplitLines(bytes)); }

void DistribDefaults(std::string_view bytes) { (void)ParseDistribDefaults(SplitLines(bytes)); }

void FormDeckPlain(std::string_view bytes) { ExerciseForm(SplitLines(bytes)); }

void FormDeckEncoded(std::string_view bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  // Each line is decoded before parsing, so the fuzzer's bytes reach the parser only as what the
  // decoder makes of them.
  const LineCodec codec = DeckLineCodec(kDefaultKeyNumber);
  for (std::string& line : lines) line = codec.decode(line);
  ExerciseForm(lines);
}

void TableFile(std::string_view bytes) { (void)ParseTableBytes(bytes, "FUZZ.TBL"); }

void PlotSettings(std::string_view bytes) { (void)ReadPlotFile(WriteScratch("FUZZ.VPL", bytes)); }

void PlotData(std::string_view bytes) { (void)ReadPlt(WriteScratch("FUZZ.PLT", bytes)); }

void Index(std::string_view bytes) {
  const IndexFile index = ParseIndexFile(bytes);
  (void)index;
}

void HelpFile(std::string_view bytes) {
  (void)HelpTextFromBytes(bytes);
  // A fixed set of topic numbers is looked up, and the text of each topic that is found is
  // reflowed.
  for (long topic : {0L, 1L, 2L, 7L, 99999L})
    if (auto text = FindTopicText(bytes, topic)) (void)ReflowTopicText(*text);
}

void PictureHeader(std::string_view bytes) { (void)ReadBitmapSize(bytes); }

void DropDownData(std::string_view bytes) { (void)ReadDataFileEntries(bytes); }

void SharedLibrary(std::string_view bytes) { (void)ReadElfDynamic(bytes); }

// A plain deck made into a form deck, with type information from the
// fixtures' folder for the units it names.
void PlainDeck(std::string_view bytes) {
  // The path is built once, and every input reads the same type information folder.
  static const std::string info = std::string(VELMORAN_FIXTURES) + "/decktools/card_and_modes/INFO";
  (void)decktools::MakeDeckFromLines(SplitLines(bytes), info);
}

// A type information file for the unit of a fixed plain deck.
void TypeInformation(std::string_view bytes) {
  // Fixed deck whose single unit is TYPE 7. The fuzzed bytes are written as TYPE7.INF in the info
  // folder, so MakeDeckFromLines reads them as that unit's information.
  static const std::vector<std::string> deck = {
      "CONSTANTS 1", "A = 1",  "UNIT 6 TYPE 7 Fuzzed", "PARAMETERS 3", "1 A 3", "INPUTS 3",
      "0,0 0,0 0,0", "-1 2 3", "SIMULATION 0 24 1",    "END"};
  const std::string folder = (Scratch() / "info").string();
  std::filesystem::create_directories(folder);
  WriteScratch("info/TYPE7.INF", bytes);
  (void)decktools::MakeDeckFromLines(deck, folder);
}

}  // namespace

// The terminating null entry is what stops FindTarget, so any new target must go above it.
const Target kTargets[] = {
    {"defaults_file", DefaultsFile},
    {"recent_list", RecentList},
    {"engine_options", EngineOptionsFile},
    {"distrib_defaults", DistribDefaults},
    {"form_deck", FormDeckPlain},
    {"form_deck_encoded", FormDeckEncoded},
    {"table_file", TableFile},
    {"plot_settings", PlotSettings},
    {"plot_data", PlotData},
    {"index_file", Index},
    {"help_file", HelpFile},
    {"picture_header", PictureHeader},
    {"drop_down_data", DropDownData},
    {"shared_library", SharedLibrary},
    {"plain_deck", PlainDeck},
    {"type_information", TypeInformation},
    {nullptr, nullptr},
};

// Comparison is exact, and an unknown name gives nullptr. FuzzMain then aborts on its first input.
const Target* FindTarget(std::string_view name) {
  for (const Target* t = kTargets; t->name; ++t)
    if (name == t->name) return t;
  return nullptr;
}

}  // namespace velmoran::fuzz
