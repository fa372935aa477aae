/*
 * Holds the static menu bar and command tables the shell builds its menus from, and looks rows up
 * by id or by object name. Each row carries face bits and flag bits, and the short aliases keep
 * every row on one line. CommandRowOf indexes the command table by the enum value, which a
 * compile-time check ties to the row position, while FindCommandRow scans the rows by name. Both
 * tables are constexpr arrays with static storage, so the spans and references handed out stay
 * valid for the life of the program. Two Help rows carry a separate caption for the form-only
 * face.
 */
#include "core/shell/CommandTable.h"

#include <array>
#include <cstddef>

namespace velmoran {

namespace {

using enum CommandId;

// Aliases of the Face and CommandFlag values as uint8_t, so that rows can combine them, e.g.
// kSubmenu | kOff is 2 | 4 = 6 on the Output row.
constexpr std::uint8_t kFull = kFullFace;
constexpr std::uint8_t kForm = kFormFace;
constexpr std::uint8_t kBoth = kBothFaces;
constexpr std::uint8_t kSep = kSeparator;
// Rows marked kLater, here Print and Print Setup, are shown, but NeedsHandler is false for them,
// so no area has to connect a handler.
constexpr std::uint8_t kLater = kAwaitsHandler;
// Rows such as Stop, Make PANORA File and the window items start disabled until the program
// enables them.
constexpr std::uint8_t kOff = kStartsDisabled;

// The menus in bar order; a menu appears in a face only when its faces include that face, e.g.
// Edit1, marked kFull, is absent from the form-only face.
constexpr MenuRow kMenus[] = {
    {"File1", "&File", kBoth},
    {"Edit1", "&Edit", kFull},
    {"SOLVIK1", "&SOLVIK", kBoth},
    {"PANORA1", "P&ANORA", kFull},
    {"Parametrics1", "&Parametrics", kBoth},
    {"Utilities1", "&Utilities", kFull},
    {"Plot1", "&Plot", kBoth},
    {"Windows1", "&Windows", kBoth},
    {"Help1", "&Help", kBoth},
};

// clang-format off
constexpr CommandRow kCommands[] = {
    {kNew1, "New1", "File1", "&New", "Ctrl+N", kFull, 0, {}},
    {kOpen1, "Open1", "File1", "&Open", "Ctrl+O", kBoth, 0, {}},
    {kSave1, "Save1", "File1", "&Save", "Ctrl+S", kBoth, 0, {}},
    {kSaveas1, "Saveas1", "File1", "Save &as", {}, kBoth, 0, {}},
    {kN1, "N1", "File1", {}, {}, kBoth, kSep, {}},
    {kPrint1, "Print1", "File1", "&Print", "Ctrl+P", kBoth, kLater, {}},
    {kPrintSetup1, "PrintSetup1", "File1", "Print Setup", {}, kBoth, kLater, {}},
    {kN2, "N2", "File1", {}, {}, kBoth, kSep, {}},
    {kSetup1, "Setup1", "File1", "Se&tup", {}, kFull, 0, {}},
    {kN10, "N10", "File1", {}, {}, kFull, kSep, {}},
    {kExit1, "Exit1", "File1", "E&xit", "Ctrl+Q", kBoth, 0, {}},

    {kUndo1, "Undo1", "Edit1", "Undo", {}, kFull, 0, {}},
    {kCut1, "Cut1", "Edit1", "Cut", {}, kFull, 0, {}},
    {kCopy1, "Copy1", "Edit1", "&Copy", {}, kFull, 0, {}},
    {kPaste1, "Paste1", "Edit1", "&Paste", {}, kFull, 0, {}},
    {kN4, "N4", "Edit1", {}, {}, kFull, kSep, {}},
    {kFind1, "Find1", "Edit1", "&Find", "Ctrl+F", kFull, 0, {}},
    {kReplace1, "Replace1", "Edit1", "&Replace", {}, kFull, 0, {}},
    {kSearchAgain1, "SearchAgain1", "Edit1", "Search &Again", "F3", kFull, 0, {}},

    {kCalculate1, "Calculate1", "SOLVIK1", "&Calculate", "F8", kBoth, 0, {}},
    {kRunTable1, "RunTable1", "SOLVIK1", "&Run Table", {}, kBoth, 0, {}},
    {kSIUnits, "SIUnits", "SOLVIK1", "Primary Units", {}, kForm, kCheckable, {}},
    {kEngUnits, "EngUnits", "SOLVIK1", "Secondary Units", {}, kForm, kCheckable, {}},
    {kN9, "N9", "SOLVIK1", {}, {}, kForm, kSep, {}},
    {kUserCommand1, "UserCommand1", "SOLVIK1", "User Command", {}, kForm, 0, {}},
    {kN3, "N3", "SOLVIK1", {}, {}, kFull, kSep, {}},
    {kCompileModule1, "CompileModule1", "SOLVIK1", "&Compile Module", {}, kFull, 0, {}},
    {kRebuildSOLVIK1, "RebuildSOLVIK1", "SOLVIK1", "&Rebuild SOLVIK", {}, kFull, 0, {}},
    {kN5, "N5", "SOLVIK1", {}, {}, kBoth, kSep, {}},
    {kExecuteCommand1, "ExecuteCommand1", "SOLVIK1", "Execute User Command", {}, kFull, 0, {}},
    {kN12, "N12", "SOLVIK1", {}, {}, kBoth, kSep, {}},
    {kStop1, "Stop1", "SOLVIK1", "S&top", {}, kBoth, kOff, {}},

    {kEditPANORAfile1, "EditPANORAfile1", "PANORA1", "&Edit PANORA file", {}, kFull, 0, {}},
    {kCreateDistributable1, "CreateDistributable1", "PANORA1", "Create Distributable", {}, kFull, 0, {}},
    {kMakePANORAfile1, "MakePANORAfile1", "PANORA1", "Make PANORA File", {}, kFull, kOff, {}},
    {kN6, "N6", "PANORA1", {}, {}, kFull, kSep, {}},
    {kBackground1, "Background1", "PANORA1", "Background", {}, kFull, 0, {}},
    {kSimpleText1, "SimpleText1", "PANORA1", "Add Text Item", {}, kFull, 0, {}},
    {kAddFigure1, "AddFigure1", "PANORA1", "Add Figure", {}, kFull, 0, {}},
    {kValueInput, "ValueInput", "PANORA1", "Value Input", {}, kFull, 0, {}},
    {kDropdownInput1, "DropdownInput1", "PANORA1", "Drop-down File Input", {}, kFull, 0, {}},
    {kAssign1, "Assign1", "PANORA1", "Assign", {}, kFull, 0, {}},
    {kGroup1, "Group1", "PANORA1", "Make Group", {}, kFull, 0, {}},

    {kNewTable1, "NewTable1", "Parametrics1", "&New Table", {}, kBoth, 0, {}},
    {kAlterTable1, "AlterTable1", "Parametrics1", "&Alter Table", {}, kBoth, 0, {}},
    {kInsertDeleteRuns1, "InsertDeleteRuns1", "Parametrics1", "&Insert/Delete Runs", {}, kBoth, 0, {}},
    {kInsertDeleteVars1, "InsertDeleteVars1", "Parametrics1", "Insert/Delete Vars", {}, kBoth, 0, {}},
    {kN13, "N13", "Parametrics1", {}, {}, kBoth, kSep, {}},
    {kCollectResults1, "CollectResults1", "Parametrics1", "&Collect Results", {}, kBoth, 0, {}},

    {kKAPRIN1, "KAPRIN1", "Utilities1", "KAPRIN", {}, kFull, 0, {}},
    {kLOMBEX, "LOMBEX", "Utilities1", "LOMBEX", {}, kFull, 0, {}},
    {kVARNOSTE1, "VARNOSTE1", "Utilities1", "VARNOSTE", {}, kFull, 0, {}},
    {kQUIL1, "QUIL1", "Utilities1", "QUIL", {}, kFull, 0, {}},
    {kDEBUG1, "DEBUG1", "Utilities1", "TABLON", {}, kFull, 0, {}},

    {kNewPlot1, "NewPlot1", "Plot1", "&New Plot", {}, kBoth, 0, {}},
    {kOverlayPlot1, "OverlayPlot1", "Plot1", "&Overlay Plot", {}, kBoth, 0, {}},
    {kModifyPlot1, "ModifyPlot1", "Plot1", "&Modify Plot", {}, kBoth, 0, {}},
    {kCompareRuns1, "CompareRuns1", "Plot1", "&Compare Runs", {}, kBoth, 0, {}},

    {kInput1, "Input1", "Windows1", "Input", {}, kBoth, kOff, {}},
    {kOutput1, "Output1", "Windows1", "Output", {}, kBoth, kSubmenu | kOff, {}},
    {kListing1, "Listing1", "Windows1", "Listing", {}, kBoth, kOff, {}},
    {kTable1, "Table1", "Windows1", "Table", {}, kBoth, kOff, {}},
    {kDiagram1, "Diagram1", "Windows1", "Diagram", {}, kBoth, kOff, {}},
    {kN7, "N7", "Windows1", {}, {}, kBoth, kSep, {}},
    {kTile1, "Tile1", "Windows1", "&Tile", {}, kBoth, 0, {}},
    {kCascade1, "Cascade1", "Windows1", "&Cascade", {}, kBoth, 0, {}},
    {kN11, "N11", "Windows1", {}, {}, kForm, kSep, {}},
    {kAboutPANORA1, "AboutPANORA1", "Windows1", "About PANORA", {}, kForm, 0, {}},

    {kSOLVIKIndex1, "SOLVIKIndex1", "Help1", "VEL&MORAN Index", {}, kBoth, 0, "PANORA Help"},
    {kSOLVIKIndex2, "SOLVIKIndex2", "Help1", "&SOLVIK Index", {}, kFull, 0, {}},
    {kSOLVIKErrorMessges1, "SOLVIKErrorMessges1", "Help1", "SOLVIK &Error Messages", {}, kFull, 0, {}},
    {kN8, "N8", "Help1", {}, {}, kBoth, kSep, {}},
    {kAboutVELMORAN1, "AboutVELMORAN1", "Help1", "&About VELMORAN", {}, kBoth, 0, "About PANORA"},
    {kWebsite, "Website", "Help1", "SOLVIK Website", {}, kBoth, 0, {}},
};
// clang-format on

// The rows are looked up by id through their position: the enum and the
// table list the commands in the same order.
constexpr bool IdsFollowRows() {
  // Compares each row's id with its index, e.g. swapping the Cut and Copy rows would put id 13 at
  // index 12 and fail the build.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    if (static_cast<std::size_t>(kCommands[i].id) != i) return false;
  return true;
}
// Because the check runs at compile time, a misordered table never reaches run time.
static_assert(IdsFollowRows(), "CommandId and the command table list the commands in the same order");

}  // namespace

// The spans view the static arrays in place, so no row is copied.
std::span<const MenuRow> MenuBarTable() { return kMenus; }

std::span<const CommandRow> CommandTable() { return kCommands; }

// Constant-time lookup that relies on the check above: kCut1 has the value 12, and kCommands[12]
// is the Cut row.
const CommandRow& CommandRowOf(CommandId id) { return kCommands[static_cast<std::size_t>(id)]; }

// A linear scan with exact, case-sensitive comparison that returns the first matching row; a menu
// name such as "File1" is only in the menu table and so gives nullptr.
const CommandRow* FindCommandRow(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

}  // namespace velmoran
