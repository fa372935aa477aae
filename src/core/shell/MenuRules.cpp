/*
 * Turns the state of the active child window into an ordered list of enable and disable changes by
 * menu-item name. Fixed changes come first, then a per-kind row of marks that ApplyRow expands
 * over kColumns, then explicit changes for the columns marked 'x'. One name can appear twice, as
 * OverlayPlot1 does for plot windows, and applying the list in order lets the later entry win.
 */
#include "core/shell/MenuRules.h"

#include "core/shell/WindowKind.h"

namespace velmoran {

namespace {

// The columns of the per-kind table, in order.
const char* const kColumns[] = {"Find1",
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
                                "ModifyPlot1"};

// One row: 'E' enabled, '-' disabled, ' ' unchanged, 'x' decided by the caller.
template <std::size_t N>
void ApplyRow(const char (&row)[N], std::vector<MenuChange>& out) {
  // Fifteen marks plus the string literal's terminating null make N equal 16.
  static_assert(N == 16, "one mark per column");
  for (std::size_t i = 0; i + 1 < N; ++i) {
    if (row[i] == 'E') out.emplace_back(kColumns[i], true);
    if (row[i] == '-') out.emplace_back(kColumns[i], false);
  }
}

}  // namespace

std::vector<MenuChange> MenuEnabling(const MenuContext& context) {
  std::vector<MenuChange> out;
  // With no child window, only these items are disabled and the per-kind rules are skipped.
  if (!context.hasActiveChild) {
    for (const char* name :
         {"Save1", "Saveas1", "Print1", "Edit1", "Parametrics1", "RunTable1", "OverlayPlot1", "ModifyPlot1"})
      out.emplace_back(name, false);
    return out;
  }
  for (const char* name : {"Save1", "Saveas1", "Print1", "Edit1", "Parametrics1", "SOLVIK1", "RebuildSOLVIK1"})
    out.emplace_back(name, true);
  for (const char* name : {"OverlayPlot1", "ModifyPlot1", "CompileModule1"}) out.emplace_back(name, false);

  // Reading a row by position: in the text row, Find1 through Cut1 are enabled, Undo1 is left to
  // the caller, Paste1 is enabled, Calculate1 and NewTable1 are left to the caller, RunTable1
  // through InsertDeleteVars1 are disabled, OverlayPlot1 is unchanged and ModifyPlot1 is disabled.
  switch (context.kind) {
    case kDeckWindow:
    case kFormSourceWindow:
    case kTextWindow: {
      ApplyRow("EEEEExExx---- -", out);
      const bool source = context.kind == kFormSourceWindow;
      out.emplace_back("Undo1", source || context.editorExists);
      const std::string& ext = context.extension;
      // Deck extensions and form source windows can be run, so only they get Calculate and New
      // Table.
      const bool runnable = source || ext == ".DCK" || ext == ".PNR" || ext == ".DEK";
      out.emplace_back("Calculate1", runnable);
      out.emplace_back("NewTable1", runnable);
      // This follows the earlier disabling of CompileModule1, so FORTRAN files end with it
      // enabled.
      if (ext == ".FOR") out.emplace_back("CompileModule1", true);
      break;
    }
    case kFormWindow: ApplyRow("---EE-EEE---- -", out); break;
    case kListingWindow:
    case kOutputWindow: ApplyRow("E-EE--------- -", out); break;
    // Re-enables OverlayPlot1 and ModifyPlot1, which the lines above disabled for every kind.
    case kPlotWindow: ApplyRow("---E------   EE", out); break;
    case kTableWindow: ApplyRow("--EEE-E--EEEE E", out); break;
    default: break;  // diagrams and unknown kinds change nothing more
  }
  return out;
}

}  // namespace velmoran
