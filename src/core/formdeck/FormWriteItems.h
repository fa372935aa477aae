#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/formdeck/DeckWriter.h"
#include "core/formdeck/FormModel.h"

namespace velmoran {

// Brings every drop-down's deck value up to date with its selection: a
// drop-down with a list takes the value column of its selected entry; a
// linked drop-down of the same data file takes its own value column of the
// entry that holds that value.
void RefreshDropDownValues(FormDeck& deck);

// What the deck writer needs of a form: one item per form item, in order.
// Numeric texts are read in the unit system shown and written in primary
// units. badNumbers counts the inputs whose text is no number (their lines
// stay as they are).
struct FormWrite {
  std::vector<WriteItem> items;
  int badNumbers = 0;
};
FormWrite WriteItemsFor(const FormDeck& deck, bool secondaryUnits);

// The line codec of encoded decks for a key number.
LineCodec DeckLineCodec(std::int32_t key);

// Writes a form over a source deck file into a target: the drop-down values
// brought up to date, the items made, the file written. badNumbers receives
// how many inputs held no number (their lines were kept).
struct FormWriteRequest {
  std::string source;
  bool sourceEncoded = false;
  std::string target;
  bool secondaryUnits = false;
  std::int32_t key = 0;
};
WriteDeckResult WriteForm(FormDeck& deck, const FormWriteRequest& request, int* badNumbers = nullptr);

}  // namespace velmoran
