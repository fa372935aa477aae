/*
 * Tests MenuEnabling, which maps a MenuContext to a list of menu and command names, each with an
 * enabled flag. Apply seeds every menu bar entry and every non-separator command with one start
 * state, then lays the returned flags over it. An item the rules leave out therefore keeps the
 * start state. Running each case from both false and true is what tells "unchanged" apart from a
 * state that was set. The table test checks sixteen editing items per window kind and extension,
 * and the other tests cover Undo and the case of no child window.
 */
#include "core/shell/MenuRules.h"

#include <gtest/gtest.h>

#include <map>

#include "core/shell/CommandTable.h"
#include "core/shell/WindowKind.h"

namespace velmoran {
namespace {

// Applies the changes to a menu where everything starts in a known state.
std::map<std::string, bool> Apply(const MenuContext& context, bool start) {
  std::map<std::string, bool> state;
  for (const MenuRow& menu : MenuBarTable()) state[std::string(menu.name)] = start;
  for (const CommandRow& row : CommandTable())
    if (!row.Has(kSeparator)) state[std::string(row.name)] = start;
  for (const auto& [name, enabled] : MenuEnabling(context)) {
    // A returned name missing from both tables fails the test here.
    EXPECT_TRUE(state.count(name)) << "unknown item " << name;
    state[name] = enabled;
  }
  return state;
}

// The expected states, one letter per column: E enabled, - disabled,
// u unchanged (checked from both starting states).
struct KindCase {
  int kind;
  const char* extension;
  // A row shorter than sixteen letters counts its missing columns as '-'. The ".DCK" row has
  // fifteen letters, so CompileModule1 is expected disabled.
  const char* row;  // Find Replace SearchAgain Copy Cut Undo Paste Calculate NewTable
                    // RunTable AlterTable InsDelRuns InsDelVars OverlayPlot ModifyPlot CompileModule
};

const char* const kNames[] = {"Find1",
                              "Replace1",
                              "SearchAgain1",
                              "Copy1",
                              "Cut1",
                              "Undo1",
                              "Paste1",
                              "Calculate1",
                              "NewTable1",
                              "RunTable1",
                              "AlterTable1",
                              "InsertDeleteRuns1",
                              "InsertDeleteVars1",
                              "OverlayPlot1",
                              "ModifyPlot1",
                              "CompileModule1"};

TEST(MenuEnabling, FollowsTheTableForEveryKind) {
  const KindCase cases[] = {
      {kDeckWindow, ".DCK", "EEEEEEEEE------"},   {kTextWindow, ".FOR", "EEEEEEE--------E"},
      {kTextWindow, ".DEK", "EEEEEEEEE------"},   {kTextWindow, ".TXT", "EEEEEEE--------"},
      {kTextWindow, ".PNR", "EEEEEEEEE------"},   {kFormSourceWindow, ".TXT", "EEEEEEEEE------"},
      {kFormWindow, ".PNR", "---EE-EEE------"},   {kListingWindow, ".LST", "E-EE-----------"},
      {kOutputWindow, ".OUT", "E-EE-----------"}, {kPlotWindow, "", "---E------uuuEE"},
      {kTableWindow, "", "--EEE-E--EEEE-E"},      {kDiagramWindow, "", "uuuuuuuuuuuuu--"},
  };
  for (const auto& c : cases) {
    for (bool start : {false, true}) {
      const auto state = Apply(MenuContext{true, c.kind, c.extension, true}, start);
      const std::string row = c.row;
      for (std::size_t i = 0; i < 16; ++i) {
        const char want = i < row.size() ? row[i] : '-';
        // 'u' expects the start value; otherwise E means enabled and anything else disabled.
        const bool expected = want == 'u' ? start : want == 'E';
        EXPECT_EQ(state.at(kNames[i]), expected) << "kind " << c.kind << " " << c.extension << " " << kNames[i];
      }
      // These items must end enabled for every kind and from both starts.
      for (const char* name : {"Save1", "Saveas1", "Print1", "Edit1", "Parametrics1", "SOLVIK1", "RebuildSOLVIK1"})
        EXPECT_TRUE(state.at(name)) << name;
    }
  }
}

TEST(MenuEnabling, UndoNeedsTheEditorOutsideTheSourceTab) {
  // With the last flag false, Undo is off for a deck window but on in the form source tab, even
  // from a false start.
  EXPECT_FALSE(Apply(MenuContext{true, kDeckWindow, ".DCK", false}, true).at("Undo1"));
  EXPECT_TRUE(Apply(MenuContext{true, kFormSourceWindow, ".PNR", false}, false).at("Undo1"));
}

TEST(MenuEnabling, WithoutAChildDisablesTheDocumentCommandsOnly) {
  for (bool start : {false, true}) {
    const auto state = Apply(MenuContext{}, start);
    for (const char* name :
         {"Save1", "Saveas1", "Print1", "Edit1", "Parametrics1", "RunTable1", "OverlayPlot1", "ModifyPlot1"})
      EXPECT_FALSE(state.at(name)) << name;
    // Without a child these items are not touched, so they keep whichever start state was seeded.
    for (const char* name : {"Calculate1", "Find1", "NewPlot1", "SOLVIK1", "CompileModule1"})
      EXPECT_EQ(state.at(name), start) << name;
  }
}

}  // namespace
}  // namespace velmoran
