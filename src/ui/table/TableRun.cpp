/*
 * Starts a run of a parametric table: it settles unsaved deck changes, writes the run decks, finds
 * the engine program and hands a plan to a TRunMonitor that it shows and starts. Every failure or
 * cancel returns nullptr before any monitor exists. The context is updated in place with the
 * engine folder that was used.
 */
#include "ui/table/TableRun.h"

#include "core/common/Files.h"
#include "core/shell/Tools.h"
#include "core/table/RunDecks.h"
#include "platform/ProcessRunner.h"
#include "platform/QtText.h"
#include "ui/shell/Services.h"
#include "ui/table/RunMonitor.h"

namespace velmoran {

TRunMonitor* RunTable1Click(UiServices& services, ParamTable& table, TableRunContext& context, QWidget* parent) {
  const std::string deck = table.deckName.Text();
  if (context.deckModified) {
    const int answer = ShowNotice(services, "Do you wish to save file " + deck + " before running the table?",
                                  kNoticeWarningYesNoCancel, true);
    // Cancel, or any answer that is neither Yes nor No, stops before anything is written.
    if (answer != kButtonYes && answer != kButtonNo) return nullptr;
    // A deck that could not be saved is not run on its old contents.
    if (answer == kButtonYes && context.saveDeck && !context.saveDeck()) return nullptr;
  }
  const RunDeckResult decks = WriteTableDeck(table);
  if (decks.notice) {
    ShowNotice(services, *decks.notice);
    return nullptr;
  }
  // A missing engine folder falls back to the program's folder before the search.
  if (!FolderExists(context.engineDir)) context.engineDir = context.programDir;
  std::optional<std::string> engine = FindProgramFile(context.engineDir, kEngineExecutable);
  if (!engine) {
    // Only one folder pick is offered; if the engine is still not found there, the plan uses the
    // joined path.
    const auto folder = services.ExistingFolder(QStringLiteral("Where is SOLVIK.exe?"), QString());
    if (!folder) return nullptr;
    context.engineDir = FromQ(*folder);
    engine = FindProgramFile(context.engineDir, kEngineExecutable);
  }
  TableRunPlan plan;
  plan.runDecks = decks.runDecks;
  plan.engine = engine.value_or(JoinPath(context.engineDir, kEngineExecutable));
  plan.formDeckOnly = context.formDeckOnly;
  plan.before = FromQ(context.before);
  plan.after = FromQ(context.after);
  const std::string folder = DirectoryOf(AbsolutePath(deck));
  // A deck path with no folder runs in the current working directory.
  plan.workingDirectory = folder.empty() ? WorkingDirectory() : folder;
  // At least one run at a time, even for a zero or negative setting.
  plan.simultaneous = std::max(context.simultaneous, 1);
  auto* monitor = new TRunMonitor(services, plan, TableRunners(plan.workingDirectory), parent);
  // The monitor deletes itself when closed, so the returned pointer is not valid after that.
  monitor->setAttribute(Qt::WA_DeleteOnClose);
  monitor->move(monitor->x(), 120);
  monitor->show();
  monitor->Start();
  return monitor;
}

}  // namespace velmoran
