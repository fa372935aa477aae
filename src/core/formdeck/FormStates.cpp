#include "core/formdeck/FormStates.h"

namespace velmoran {
namespace {

// Commands up to this long are placeholders, not commands.
constexpr std::size_t kShortCommand = 4;

}  // namespace

void ShowBoxAt(FormDeck& deck, int item, bool show, std::vector<BoxChange>& changes) {
  if (item < 0 || static_cast<std::size_t>(item) >= deck.items.size() ||
      !deck.items[static_cast<std::size_t>(item)].IsBox())
    return;
  Box& box = deck.items[static_cast<std::size_t>(item)].As<Box>();
  if (show) {
    if (box.visible) return;
    box.visible = true;
    if (box.beforeRun.size() > kShortCommand) deck.beforeRun = box.beforeRun;
    if (box.afterRun.size() > kShortCommand) deck.afterRun = box.afterRun;
  } else {
    if (box.beforeRun.size() > kShortCommand) deck.beforeRun.clear();
    if (box.afterRun.size() > kShortCommand) deck.afterRun.clear();
    if (!box.visible) return;
    box.visible = false;
  }
  changes.push_back({item, show});
}

std::vector<BoxChange> ShowBox(FormDeck& deck, std::string_view name, bool show) {
  std::vector<BoxChange> changes;
  ShowBoxAt(deck, deck.FindBox(name), show, changes);
  return changes;
}

std::vector<BoxChange> ClickCheckBox(FormDeck& deck, int blockItem, int choice, bool checked) {
  std::vector<BoxChange> changes;
  Box& block = deck.items.at(static_cast<std::size_t>(blockItem)).As<Box>();
  Choice& box = block.choices.at(static_cast<std::size_t>(choice));
  box.checked = checked;
  const std::vector<BoxName> names = box.names;  // ShowBoxAt may touch other items
  for (const BoxName& name : names) ShowBoxAt(deck, name.box, checked == name.show, changes);
  return changes;
}

std::vector<BoxChange> ClickRadioButton(FormDeck& deck, int blockItem, int choice) {
  std::vector<BoxChange> changes;
  Box& block = deck.items.at(static_cast<std::size_t>(blockItem)).As<Box>();
  const std::vector<Choice> choices = block.choices;
  const Choice& own = choices.at(static_cast<std::size_t>(choice));
  for (std::size_t i = 0; i < block.choices.size(); ++i) block.choices[i].checked = static_cast<int>(i) == choice;
  for (const Choice& button : choices) {
    for (const BoxName& name : button.names) ShowBoxAt(deck, name.box, false, changes);
  }
  for (const BoxName& name : own.names) ShowBoxAt(deck, name.box, name.show, changes);
  return changes;
}

}  // namespace velmoran
