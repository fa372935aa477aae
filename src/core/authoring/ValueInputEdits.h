#pragma once

// The edits of the value and drop-down input dialogs: the variables of the
// deck's equation blocks, the current font state, and the directive lines
// written for one variable.

#include <optional>
#include <string>

#include "core/authoring/SourceLines.h"

namespace velmoran::authoring {

enum class InputKind { kValue, kDropDown };

// One equation the dialog offers. `reference` is +L (line L, 1-based, has no
// directive of the dialog's kind yet) or -L (one follows). `directiveLine`
// is the 0-based index of that directive for -L, else -1: font and colour
// lines written between an equation and its directive are looked past.
struct Variable {
  std::string name;
  int reference = 0;
  int directiveLine = -1;

  bool operator==(const Variable&) const = default;
};

std::vector<Variable> VariableList(const SourceLines& lines, InputKind kind);

// A level's font settings as text.
struct FontSet {
  std::string font;
  std::string size;
  std::string style;
  std::string colour;

  bool operator==(const FontSet&) const = default;
};

// Sets 2 (labels) and 3 (values) of the deck, later lines overriding earlier.
struct FontState {
  FontSet set2{"Arial", "10", "NONE", "Black"};
  FontSet set3{"Arial", "10", "NONE", "Blue"};
  std::string tab;
};

FontState ScanFontState(const SourceLines& lines);

// The fields of a value directive.
struct ValueFields {
  std::string name;
  std::string primary;
  std::string secondary;
  std::string add = "0";
  std::string mult = "1";
  std::string minimum;
  std::string maximum;
  int help = 0;
  std::string rest;  // fields after the eighth (an application link), kept

  bool operator==(const ValueFields&) const = default;
};

// The fields of the variable's directive, or the defaults of a new one.
ValueFields ReadValueFields(const SourceLines& lines, const Variable& variable);

// What OK of the value dialog writes.
struct ValueInput {
  Variable variable;
  ValueFields fields;
  FontSet font2;        // as typed in the dialog
  std::string colour3;  // as chosen in the dialog
  bool sameFont = true;
};

enum class MissingLimit { kNone, kMinimum, kMaximum };

// The limit field that is empty (blanks trimmed), minimum first.
MissingLimit CheckLimits(const ValueFields& fields);

// The value directive line.
std::string ValueDirective(const ValueFields& fields);

// Writes the value directive and the font and colour lines around the
// equation, in this order: new font line, new colour line, equation,
// restoring colour line, restoring font line, directive.
void WriteValueInput(SourceLines& lines, const FontState& current, const ValueInput& input);

// The fields of a drop-down directive.
struct DropDownFields {
  std::string name;
  std::string file;
  int displayColumn = 0;
  int valueColumn = 0;
  int help = 0;

  bool operator==(const DropDownFields&) const = default;
};

DropDownFields ReadDropDownFields(const SourceLines& lines, const Variable& variable);
std::string DropDownDirective(const DropDownFields& fields);
void WriteDropDown(SourceLines& lines, const Variable& variable, const DropDownFields& fields);

}  // namespace velmoran::authoring
