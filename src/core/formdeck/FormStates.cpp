/*
 * Applies clicks and named show or hide requests to the deck model. Each box whose visibility
 * really changed is reported as a BoxChange, in the order it changed, for ApplyBoxChanges to
 * follow. Every path goes through ShowBoxAt, which also copies the box's run commands into the
 * deck or clears them. Indexes that name no box or choice are ignored and yield no changes.
 */
#include "core/formdeck/FormStates.h"

namespace velmoran {
namespace {

// Commands up to this long are placeholders, not commands.
constexpr std::size_t kShortCommand = 4;

// The choice of a block item, or nothing for indexes that name none.
Choice* ChoiceAt(FormDeck& deck, int blockItem, int choice) {
  // Returns null for a non-block item or an out-of-range index, which the click handlers turn into
  // an empty change list.
  if (blockItem < 0 || static_cast<std::size_t>(blockItem) >= deck.items.size()) return nullptr;
  FormItem& item = deck.items[static_cast<std::size_t>(blockItem)];
  if (item.kind != ItemKind::kCheckBoxBlock && item.kind != ItemKind::kRadioBlock) return nullptr;
  std::vector<Choice>& choices = item.As<Box>().choices;
  if (choice < 0 || static_cast<std::size_t>(choice) >= choices.size()) return nullptr;
  return &choices[static_cast<std::size_t>(choice)];
}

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
    // Clearing runs before the visibility check, so hiding an already hidden box that has a long
    // command still clears the deck's command.
    if (box.beforeRun.size() > kShortCommand) deck.beforeRun.clear();
    if (box.afterRun.size() > kShortCommand) deck.afterRun.clear();
    if (!box.visible) return;
    box.visible = false;
  }
  // Only a real change is recorded.
  changes.push_back({item, show});
}

std::vector<BoxChange> ShowBox(FormDeck& deck, std::string_view name, bool show) {
  std::vector<BoxChange> changes;
  // An unknown name gives -1, which ShowBoxAt ignores.
  ShowBoxAt(deck, deck.FindBox(name), show, changes);
  return changes;
}

std::vector<BoxChange> ClickCheckBox(FormDeck& deck, int blockItem, int choice, bool checked) {
  std::vector<BoxChange> changes;
  Choice* box = ChoiceAt(deck, blockItem, choice);
  if (!box) return changes;
  box->checked = checked;
  const std::vector<BoxName> names = box->names;
  // A name is shown when the new state equals its show flag. For example, checking a choice that
  // names "_X" (show false) hides X, and unchecking it shows X again.
  for (const BoxName& name : names) ShowBoxAt(deck, name.box, checked == name.show, changes);
  return changes;
}

std::vector<BoxChange> ClickRadioButton(FormDeck& deck, int blockItem, int choice) {
  std::vector<BoxChange> changes;
  if (!ChoiceAt(deck, blockItem, choice)) return changes;
  Box& block = deck.items[static_cast<std::size_t>(blockItem)].As<Box>();
  // A copy of the choices is taken before the checked flags change.
  const std::vector<Choice> choices = block.choices;
  const Choice& own = choices.at(static_cast<std::size_t>(choice));
  for (std::size_t i = 0; i < block.choices.size(); ++i) block.choices[i].checked = static_cast<int>(i) == choice;
  // Every box named by any button of the block is hidden first, and then the chosen button's names
  // are applied. A visible box named by both another button and this one (show true) thus yields a
  // hide change and then a show change.
  for (const Choice& button : choices) {
    for (const BoxName& name : button.names) ShowBoxAt(deck, name.box, false, changes);
  }
  for (const BoxName& name : own.names) ShowBoxAt(deck, name.box, name.show, changes);
  return changes;
}

}  // namespace velmoran
