#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmoran {

// Every menu command of the main window, one per row of the command table.
// A new area adds its ids here and its rows to CommandTable.cpp, in menu order.
enum class CommandId : std::uint16_t {
  // File
  kNew1,
  kOpen1,
  kSave1,
  kSaveas1,
  kN1,
  kPrint1,
  kPrintSetup1,
  kN2,
  kSetup1,
  kN10,
  kExit1,
  // Edit
  kUndo1,
  kCut1,
  kCopy1,
  kPaste1,
  kN4,
  kFind1,
  kReplace1,
  kSearchAgain1,
  // SOLVIK
  kCalculate1,
  kRunTable1,
  kSIUnits,
  kEngUnits,
  kN9,
  kUserCommand1,
  kN3,
  kCompileModule1,
  kRebuildSOLVIK1,
  kN5,
  kExecuteCommand1,
  kN12,
  kStop1,
  // PANORA
  kEditPANORAfile1,
  kCreateDistributable1,
  kMakePANORAfile1,
  kN6,
  kBackground1,
  kSimpleText1,
  kAddFigure1,
  kValueInput,
  kDropdownInput1,
  kAssign1,
  kGroup1,
  // Parametrics
  kNewTable1,
  kAlterTable1,
  kInsertDeleteRuns1,
  kInsertDeleteVars1,
  kN13,
  kCollectResults1,
  // Utilities
  kKAPRIN1,
  kLOMBEX,
  kVARNOSTE1,
  kQUIL1,
  kDEBUG1,
  // Plot
  kNewPlot1,
  kOverlayPlot1,
  kModifyPlot1,
  kCompareRuns1,
  // Windows
  kInput1,
  kOutput1,
  kListing1,
  kTable1,
  kDiagram1,
  kN7,
  kTile1,
  kCascade1,
  kN11,
  kAboutPANORA1,
  // Help
  kSOLVIKIndex1,
  kSOLVIKIndex2,
  kSOLVIKErrorMessges1,
  kN8,
  kAboutVELMORAN1,
  kWebsite,
};

// The two faces of the program: the full environment and the form-only one
// (started under the form-only name).
enum Face : std::uint8_t {
  kFullFace = 1,
  kFormFace = 2,
  kBothFaces = kFullFace | kFormFace,
};

// What a row is beyond a plain command.
enum CommandFlag : std::uint8_t {
  kPlainCommand = 0,
  kSeparator = 1,       // a separator line; no handler
  kSubmenu = 2,         // opens a submenu the owning area fills; no handler
  kStartsDisabled = 4,  // off until the program enables it
  kCheckable = 8,
  kAwaitsHandler = 16,  // shown, but its area has not arrived yet: does nothing
};

// One top-level menu of the menu bar.
struct MenuRow {
  std::string_view name;     // object name, e.g. "SOLVIK1"
  std::string_view caption;  // "&" marks the access key
  std::uint8_t faces;
};

// One menu item.
struct CommandRow {
  CommandId id;
  std::string_view name;         // object name, the name tests and rules find the item by
  std::string_view menu;         // object name of the menu it belongs to
  std::string_view caption;      // "" for a separator
  std::string_view shortcut;     // key-sequence text, "" for none
  std::uint8_t faces;            // Face bits
  std::uint8_t flags;            // CommandFlag bits
  std::string_view formCaption;  // the caption in the form-only face, "" when the same

  bool Has(CommandFlag flag) const { return (flags & flag) != 0; }
  bool ShownIn(Face face) const { return (faces & face) != 0; }
  // Whether an area must connect a handler to it.
  bool NeedsHandler() const { return !Has(kSeparator) && !Has(kSubmenu) && !Has(kAwaitsHandler); }
  std::string_view CaptionIn(Face face) const {
    return face == kFormFace && !formCaption.empty() ? formCaption : caption;
  }
};

// The menu bar in order, and every item in menu order; a face shows the rows
// whose faces include it, in this order.
std::span<const MenuRow> MenuBarTable();
std::span<const CommandRow> CommandTable();

// The row of a command, and the row with an object name (nullptr for none).
const CommandRow& CommandRowOf(CommandId id);
const CommandRow* FindCommandRow(std::string_view name);

}  // namespace velmoran
