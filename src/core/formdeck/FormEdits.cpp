/*
 * Applies edits, named as the form shows them, to a FormDeck, and checks the file inputs before a
 * run. ApplyFormEdit sends each edit by kind to a finder. The finder walks deck.items in order,
 * changes the first item whose name matches, and otherwise returns an error notice. A numeric edit
 * stores only the typed text and sets typed. The input's value does not change until
 * CommitTypedValues turns that text into a number. CheckAssignedFiles reports the first file
 * input, in deck order, that is blank or missing.
 */
#include "core/formdeck/FormEdits.h"

#include "core/common/Files.h"
#include "core/common/NumberFormat.h"
#include "core/common/TextUtils.h"
#include "core/formdeck/DirectiveFields.h"
#include "core/formdeck/FormStates.h"
#include "core/formdeck/NumericValues.h"

namespace velmoran {

namespace {

// Every refusal from the finders is an error notice built the same way.
Notice Refused(std::string text) { return Notice{std::move(text), kNoticeError, true}; }

// Names are compared with SameTextUpper after both sides are trimmed.
bool Named(const std::string& candidate, const std::string& name) {
  return SameTextUpper(TrimSpaces(candidate, std::string::npos), TrimSpaces(name, std::string::npos));
}

// A numeric input matches by bound name or by description. A text line matches only when it has a
// field, by caption. Both kinds are searched together in deck order, and the first match wins. A
// refused numeric text leaves the input untouched.
std::optional<Notice> SetValue(FormDeck& deck, const FormEdit& edit, bool secondaryUnits) {
  for (FormItem& item : deck.items) {
    if (item.kind == ItemKind::kNumericInput) {
      NumericInput& input = item.As<NumericInput>();
      if (!Named(item.bound.name, edit.name) && !Named(input.description, edit.name)) continue;
      if (auto problem = NumericInputProblem(input, edit.text, secondaryUnits))
        return Refused(edit.name + ": " + *problem);
      input.valueText = edit.text;
      input.typed = true;
      return std::nullopt;
    }
    if (item.kind == ItemKind::kTextLine) {
      TextLine& line = item.As<TextLine>();
      if (!line.hasField || !Named(line.caption, edit.name)) continue;
      // The field is written between the bars of its line and read back at them.
      if (edit.text.find_first_of("|\r\n") != std::string::npos)
        return Refused(edit.name + ": a text field cannot hold \"|\" or a line end.");
      line.fieldText = edit.text;
      return std::nullopt;
    }
  }
  return Refused("The form has no input named " + edit.name + ".");
}

// Linked drop-downs and those without a data file are skipped. The entry must equal the
// display-column text exactly. If the first list with the name lacks the entry, the edit is
// refused without trying later lists of the same name.
std::optional<Notice> Select(FormDeck& deck, const FormEdit& edit) {
  for (FormItem& item : deck.items) {
    if (item.kind != ItemKind::kDropDown) continue;
    DropDownInput& list = item.As<DropDownInput>();
    if (list.Linked() || !Named(item.bound.name, edit.name) || list.dataFile < 0) continue;
    const DataFile& data = deck.dataFiles[static_cast<std::size_t>(list.dataFile)];
    for (int e = 0; e < static_cast<int>(data.entries.size()); ++e) {
      if (data.Field(e, list.displayColumn) != edit.text) continue;
      list.selected = e;
      return std::nullopt;
    }
    return Refused("The list " + edit.name + " has no entry " + edit.text + ".");
  }
  return Refused("The form has no list named " + edit.name + ".");
}

// The item index and choice index go to the click functions, so the block's click rules run, for
// example on the other choices of a radio block.
std::optional<Notice> Choose(FormDeck& deck, const FormEdit& edit) {
  const bool check = edit.kind == FormEdit::Kind::Check;
  if (check && edit.text != "0" && edit.text != "1") return Refused("A check box is set with 0 or 1.");
  const ItemKind wanted = check ? ItemKind::kCheckBoxBlock : ItemKind::kRadioBlock;
  for (int i = 0; i < static_cast<int>(deck.items.size()); ++i) {
    FormItem& item = deck.items[static_cast<std::size_t>(i)];
    if (item.kind != wanted) continue;
    std::vector<Choice>& choices = item.As<Box>().choices;
    for (int c = 0; c < static_cast<int>(choices.size()); ++c) {
      if (!Named(choices[static_cast<std::size_t>(c)].caption, edit.name)) continue;
      if (check) {
        ClickCheckBox(deck, i, c, edit.text == "1");
      } else {
        ClickRadioButton(deck, i, c);
      }
      return std::nullopt;
    }
  }
  return Refused(std::string("The form has no ") + (check ? "check box " : "radio button ") + edit.name + ".");
}

// The file text is stored as given. Quotes around it are stripped only when CheckAssignedFiles
// reads it.
std::optional<Notice> SetFile(FormDeck& deck, const FormEdit& edit) {
  const std::optional<int> unit = ReadInteger(edit.name);
  if (!unit) return Refused("A file input is named by its unit number, not " + edit.name + ".");
  // An ASSIGN line without a file is no assignment: the deck would not read back.
  if (TrimSpaces(edit.text).empty()) return Refused("The file input of unit " + edit.name + " needs a file name.");
  for (FormItem& item : deck.items) {
    if (item.kind != ItemKind::kFileInput || item.As<FileInput>().unit != *unit) continue;
    item.As<FileInput>().file = edit.text;
    return std::nullopt;
  }
  return Refused("The form has no file input for unit " + edit.name + ".");
}

}  // namespace

std::optional<Notice> ApplyFormEdit(FormDeck& deck, const FormEdit& edit, bool secondaryUnits) {
  switch (edit.kind) {
    case FormEdit::Kind::Value: return SetValue(deck, edit, secondaryUnits);
    case FormEdit::Kind::Select: return Select(deck, edit);
    case FormEdit::Kind::Check:
    case FormEdit::Kind::Radio: return Choose(deck, edit);
    case FormEdit::Kind::File: return SetFile(deck, edit);
  }
  // Reached only for a kind value outside the enum.
  return std::nullopt;
}

// A text that is not a number keeps the old value, but typed is still cleared and valueText keeps
// what was typed. In secondary units the number is converted with ToPrimaryUnits before it is
// stored.
void CommitTypedValues(FormDeck& deck, bool secondaryUnits) {
  for (FormItem& item : deck.items) {
    if (item.kind != ItemKind::kNumericInput) continue;
    NumericInput& input = item.As<NumericInput>();
    if (!input.typed) continue;
    if (const auto shown = ReadNumber(input.valueText))
      input.value = secondaryUnits ? ToPrimaryUnits(input, *shown) : *shown;
    input.typed = false;
  }
}

// Only the first problem is returned. A blank name is an error that stops the run, and a missing
// file is a yes/no warning with question set. Surrounding quotes are removed before both the
// extension test and the file test.
std::optional<AssignCheck> CheckAssignedFiles(const FormDeck& deck) {
  for (const FormItem& item : deck.items) {
    if (item.kind != ItemKind::kFileInput) continue;
    const FileInput& input = item.As<FileInput>();
    std::string file = input.file;
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
    if (ExtensionOf(file) == ".LST") continue;
    if (TrimSpaces(file).empty())
      return AssignCheck{
          Notice{"The name of the file for " + input.description + " is blank.  Calculations can not proceed.",
                 kNoticeError, true},
          false};
    if (!FileFound(file))
      return AssignCheck{Notice{"File " + file + " for " + input.description + " was not found. Continue anyway?",
                                kNoticeWarningYesNo, true},
                         true};
  }
  return std::nullopt;
}

}  // namespace velmoran
