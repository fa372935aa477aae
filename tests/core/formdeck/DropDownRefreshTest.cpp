// Bringing drop-down values up to date before a write: what the lists and
// their linked drop-downs end up holding.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "core/formdeck/FormWriteItems.h"

namespace velmoran {
namespace {

FormItem DropDown(int dataFile, int displayColumn, int valueColumn, int selected) {
  FormItem item;
  item.kind = ItemKind::kDropDown;
  DropDownInput list;
  list.dataFile = dataFile;
  list.displayColumn = displayColumn;
  list.valueColumn = valueColumn;
  list.selected = selected;
  list.deckValue = "unset";
  item.data = list;
  return item;
}

const DropDownInput& ListAt(const FormDeck& deck, std::size_t i) { return deck.items[i].As<DropDownInput>(); }

// Walls: name, conductivity, density. Two entries share a conductivity.
DataFile Walls() {
  return DataFile{
      "walls.dat",
      {{"Concrete", "1.4", "2300"}, {"Brick", "0.8", "1800"}, {"Wood", "0.13", "600"}, {"Oak", "0.13", "750"}}};
}

TEST(DropDownRefresh, LinkedDropDownsFollowTheLastListWhoseValueIsFound) {
  struct Case {
    const char* name;
    std::vector<FormItem> items;
    std::size_t linkedAt;
    const char* linkedValue;
    int linkedEntry;
  };
  const std::vector<Case> cases = {
      {"one list", {DropDown(0, 1, 2, 1), DropDown(0, 0, 3, -1)}, 1, "1800", 1},
      // Two lists of one file: the later one decides, wherever the linked one stands.
      {"later list wins", {DropDown(0, 1, 2, 0), DropDown(0, 0, 3, -1), DropDown(0, 1, 2, 1)}, 1, "1800", 1},
      // A shared value finds the first entry that holds it.
      {"first entry of a value", {DropDown(0, 1, 2, 3), DropDown(0, 0, 3, -1)}, 1, "600", 2},
      // A list without a selection sets nothing.
      {"no selection", {DropDown(0, 0, 3, -1), DropDown(0, 1, 2, -1)}, 0, "unset", -1},
      // A later list whose value no entry holds does not undo the earlier one.
      {"value not found", {DropDown(0, 1, 2, 1), DropDown(0, 1, 2, 7), DropDown(0, 0, 3, -1)}, 2, "1800", 1},
      // A list of another data file leaves the linked drop-down alone.
      {"other file", {DropDown(1, 1, 2, 0), DropDown(0, 0, 3, -1)}, 1, "unset", -1},
  };
  for (const Case& c : cases) {
    FormDeck deck;
    deck.dataFiles = {Walls(), DataFile{"other.dat", {{"X", "0.13", "1"}}}};
    deck.items = c.items;
    RefreshDropDownValues(deck);
    EXPECT_EQ(ListAt(deck, c.linkedAt).deckValue, c.linkedValue) << c.name;
    EXPECT_EQ(ListAt(deck, c.linkedAt).selected, c.linkedEntry) << c.name;
  }
}

TEST(DropDownRefresh, ListsTakeTheirValueCutToEightyCharacters) {
  FormDeck deck;
  deck.dataFiles = {DataFile{"long.dat", {{"Long", std::string(100, 'v')}}}};
  deck.items = {DropDown(0, 1, 2, 0), DropDown(0, 0, 2, -1)};
  RefreshDropDownValues(deck);
  EXPECT_EQ(ListAt(deck, 0).deckValue, std::string(80, 'v'));
  // The cut value is no entry's value: the linked drop-down keeps its own.
  EXPECT_EQ(ListAt(deck, 1).deckValue, "unset");
}

// The walk as it was first written: for each list, every linked drop-down of
// its file looks for the list's value. Slow, but plainly right.
void RefreshByWalkingEveryItem(FormDeck& deck) {
  for (FormItem& item : deck.items) {
    DropDownInput& list = item.As<DropDownInput>();
    if (list.Linked() || list.selected < 0 || list.dataFile < 0) continue;
    const DataFile& data = deck.dataFiles[static_cast<std::size_t>(list.dataFile)];
    list.deckValue = data.Field(list.selected, list.valueColumn).substr(0, 80);
    for (FormItem& other : deck.items) {
      DropDownInput& linked = other.As<DropDownInput>();
      if (!linked.Linked() || linked.dataFile != list.dataFile) continue;
      for (int e = 0; e < static_cast<int>(data.entries.size()); ++e) {
        if (data.Field(e, list.valueColumn) != list.deckValue) continue;
        linked.deckValue = data.Field(e, linked.valueColumn).substr(0, 80);
        linked.selected = e;
        break;
      }
    }
  }
}

TEST(DropDownRefresh, SameResultAsTheWalkOverEveryItem) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 200; ++round) {
    FormDeck deck;
    const int files = 1 + pick(3);
    for (int f = 0; f < files; ++f) {
      DataFile data{"f" + std::to_string(f), {}};
      const int entries = 1 + pick(6);
      for (int e = 0; e < entries; ++e)  // few distinct values, so that values repeat
        data.entries.push_back({"n" + std::to_string(e), std::to_string(pick(3)), std::to_string(pick(4))});
      deck.dataFiles.push_back(data);
    }
    const int items = 1 + pick(12);
    for (int i = 0; i < items; ++i) deck.items.push_back(DropDown(pick(files), pick(3), 1 + pick(4), pick(8) - 1));
    FormDeck expected = deck;
    RefreshByWalkingEveryItem(expected);
    RefreshDropDownValues(deck);
    for (std::size_t i = 0; i < deck.items.size(); ++i) {
      ASSERT_EQ(ListAt(deck, i).deckValue, ListAt(expected, i).deckValue) << "round " << round << " item " << i;
      ASSERT_EQ(ListAt(deck, i).selected, ListAt(expected, i).selected) << "round " << round << " item " << i;
    }
  }
}

TEST(DropDownRefresh, ManyListsTakeOnePassNotOneWalkEach) {
  // 200,000 lists and linked drop-downs: a walk over every item for each of
  // them is 10^10 steps, minutes of work; one pass is a blink.
  FormDeck deck;
  deck.dataFiles = {Walls()};
  for (int i = 0; i < 200000; ++i) deck.items.push_back(i % 4 == 3 ? DropDown(0, 0, 3, -1) : DropDown(0, 1, 2, i % 4));
  const auto start = std::chrono::steady_clock::now();
  RefreshDropDownValues(deck);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(ListAt(deck, 3).deckValue, "600");  // the last list chose Wood (entry 2)
  EXPECT_EQ(ListAt(deck, 199999).selected, 2);
}

}  // namespace
}  // namespace velmoran
