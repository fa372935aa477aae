#pragma once

// Showing and hiding sections, and the clicks of check boxes and radio
// buttons that do it. The changes are returned in order so that the window
// (and ApplyBoxChanges of FormLayout.h) can follow them.

#include <string_view>
#include <vector>

#include "core/formdeck/FormModel.h"

namespace velmoran {

struct BoxChange {
  int item = -1;  // the section or block item
  bool shown = false;

  bool operator==(const BoxChange&) const = default;
};

// Shows or hides the section or block at an item index. Showing takes over
// the box's run commands; hiding clears the form's commands of the kinds the
// box has, even when it was hidden already. A box already in that state is
// not changed again.
void ShowBoxAt(FormDeck& deck, int item, bool show, std::vector<BoxChange>& changes);

// As ShowBoxAt, by name (any case); nothing happens for an unknown name.
std::vector<BoxChange> ShowBox(FormDeck& deck, std::string_view name, bool show);

// A check box of a block item set to checked or unchecked: each section it
// names is shown when (checked and the name is plain) or (unchecked and the
// name has the "_"), hidden otherwise.
std::vector<BoxChange> ClickCheckBox(FormDeck& deck, int blockItem, int choice, bool checked);

// A radio button of a block item selected: every section named by any button
// of the block is hidden first, then the button's own names are applied.
std::vector<BoxChange> ClickRadioButton(FormDeck& deck, int blockItem, int choice);

}  // namespace velmoran
