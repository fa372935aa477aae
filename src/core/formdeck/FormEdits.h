#pragma once

#include <optional>
#include <string>

#include "core/common/Notice.h"
#include "core/formdeck/FormModel.h"

namespace velmoran {

// A change a person makes on a form, named as the form shows it.
struct FormEdit {
  enum class Kind {
    Value,   // a numeric input or text-line field, by bound name or caption: text as typed
    Select,  // a drop-down by bound name: the entry it shows
    Check,   // a check box by caption: "1" checked, "0" unchecked
    Radio,   // a radio button by caption
    File,    // a file input by its unit number: the file
  };
  Kind kind = Kind::Value;
  std::string name;
  std::string text;
};

// Applies an edit to a form as the form's controls would (a check box or
// radio button runs its click rules). A numeric text is checked as when the
// field is left. Returns an error notice when nothing fits or the text is
// refused. A numeric text is in secondary units when secondaryUnits is set.
std::optional<Notice> ApplyFormEdit(FormDeck& deck, const FormEdit& edit, bool secondaryUnits);

// What was typed into the numeric inputs becomes their value (in primary
// units), so later writes start from it. A text that is no number keeps the
// old value.
void CommitTypedValues(FormDeck& deck, bool secondaryUnits);

// The check of the file inputs before a run: a blank name stops the run; a
// file that is not there asks whether to go on. Listing files are not
// checked (the run makes them). Nothing when every file is there.
struct AssignCheck {
  Notice notice;
  bool question = false;  // Yes goes on with the run
};
std::optional<AssignCheck> CheckAssignedFiles(const FormDeck& deck);

}  // namespace velmoran
