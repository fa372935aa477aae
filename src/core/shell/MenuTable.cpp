/*
 * Describes the main menu bar as data, builds it once and hands out the same table on every call.
 * Small constructors set each item's start-disabled and submenu flags, and a separator is an item
 * with an empty caption and an optional name. The order here is relied on: File has 11 items,
 * matching FixedFileItemCount, and Edit, PANORA and Utilities sit at positions 1, 3 and 5 for
 * kFormDeckOnlyRemovedMenus, removed highest first so the lower positions stay valid.
 */
#include "core/shell/MenuTable.h"

namespace velmoran {

namespace {

// An empty shortcut means the item has no key.
MenuItemSpec Item(std::string name, std::string caption, std::string shortcut = {}) {
  return MenuItemSpec{std::move(name), std::move(caption), std::move(shortcut), false};
}

MenuItemSpec Disabled(std::string name, std::string caption) {
  return MenuItemSpec{std::move(name), std::move(caption), {}, true};
}

// The empty caption makes isSeparator true; the name still lets the separator be found.
MenuItemSpec Separator(std::string name = {}) { return MenuItemSpec{std::move(name), {}, {}, false}; }

// Only the Output item under Windows uses this; it starts disabled and opens its own submenu.
MenuItemSpec DisabledSubmenu(std::string name, std::string caption) {
  return MenuItemSpec{std::move(name), std::move(caption), {}, true, true};
}

std::vector<MenuSpec> BuildTable() {
  return {
      {"File1",
       "&File",
       {Item("New1", "&New", "Ctrl+N"), Item("Open1", "&Open", "Ctrl+O"), Item("Save1", "&Save", "Ctrl+S"),
        Item("Saveas1", "Save &as"), Separator("N1"), Item("Print1", "&Print", "Ctrl+P"),
        Item("PrintSetup1", "Print Setup"), Separator("N2"), Item("Setup1", "Se&tup"), Separator("N10"),
        Item("Exit1", "E&xit", "Ctrl+Q")}},
      {"Edit1",
       "&Edit",
       {Item("Undo1", "Undo"), Item("Cut1", "Cut"), Item("Copy1", "&Copy"), Item("Paste1", "&Paste"), Separator("N4"),
        Item("Find1", "&Find", "Ctrl+F"), Item("Replace1", "&Replace"), Item("SearchAgain1", "Search &Again", "F3")}},
      {"SOLVIK1",
       "&SOLVIK",
       {Item("Calculate1", "&Calculate", "F8"), Item("RunTable1", "&Run Table"), Separator("N3"),
        Item("CompileModule1", "&Compile Module"), Item("RebuildSOLVIK1", "&Rebuild SOLVIK"), Separator("N5"),
        Item("ExecuteCommand1", "Execute User Command"), Separator("N12"), Disabled("Stop1", "S&top")}},
      {"PANORA1",
       "P&ANORA",
       {Item("EditPANORAfile1", "&Edit PANORA file"), Item("CreateDistributable1", "Create Distributable"),
        Separator("N6"), Item("Background1", "Background"), Item("SimpleText1", "Add Text Item"),
        Item("AddFigure1", "Add Figure"), Item("ValueInput", "Value Input"),
        Item("DropdownInput1", "Drop-down File Input"), Item("Assign1", "Assign"), Item("Group1", "Make Group")}},
      {"Parametrics1",
       "&Parametrics",
       {Item("NewTable1", "&New Table"), Item("AlterTable1", "&Alter Table"),
        Item("InsertDeleteRuns1", "&Insert/Delete Runs"), Item("InsertDeleteVars1", "Insert/Delete Vars")}},
      {"Utilities1",
       "&Utilities",
       {Item("KAPRIN1", "KAPRIN"), Item("LOMBEX", "LOMBEX"), Item("VARNOSTE1", "VARNOSTE"), Item("QUIL1", "QUIL"),
        Item("DEBUG1", "TABLON")}},
      {"Plot1",
       "&Plot",
       {Item("NewPlot1", "&New Plot"), Item("OverlayPlot1", "&Overlay Plot"), Item("ModifyPlot1", "&Modify Plot")}},
      {"Windows1",
       "&Windows",
       {Disabled("Input1", "Input"), DisabledSubmenu("Output1", "Output"), Disabled("Listing1", "Listing"),
        Disabled("Table1", "Table"), Disabled("Diagram1", "Diagram"), Separator("N7"), Item("Tile1", "&Tile"),
        Item("Cascade1", "&Cascade")}},
      {"Help1",
       "&Help",
       {Item("SOLVIKIndex1", "VEL&MORAN Index"), Item("SOLVIKIndex2", "&SOLVIK Index"),
        Item("SOLVIKErrorMessges1", "SOLVIK &Error Messages"), Separator("N8"),
        Item("AboutVELMORAN1", "&About VELMORAN"), Item("Website", "SOLVIK Website")}},
  };
}

}  // namespace

// The function-local static is built on the first call, thread-safely under C++11, and the
// returned reference stays valid for the rest of the program.
const std::vector<MenuSpec>& MainMenuTable() {
  static const std::vector<MenuSpec> table = BuildTable();
  return table;
}

}  // namespace velmoran
