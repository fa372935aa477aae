/*
 * Runs the engine on the active window's deck and starts external commands and helper tools,
 * keeping the menu in step with a run. Each run is a RunSequence built from a RunPlan over the one
 * ProcessRunner. StartRun connects the sequence's events back here, and OnFinished undoes what
 * StartRun set up: the event filter on the run's window, the status label and the stopping flag.
 * While a sequence is active, the commands that close or replace the deck's windows are disabled,
 * and closing the run's window or the shell first asks whether to stop the run. Compile, rebuild,
 * user commands and tools are started detached and are not tracked.
 */
#include "ui/shell/RunCommands.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/run/RunMessages.h"
#include "core/run/RunPlan.h"
#include "core/shell/AppState.h"
#include "core/shell/CommandLine.h"
#include "core/shell/Tools.h"
#include "platform/ProcessRunner.h"
#include "platform/QtText.h"
#include "ui/shell/Capabilities.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/CommandSet.h"
#include "ui/shell/DeckWorkspace.h"
#include "ui/shell/FileCommands.h"
#include "ui/shell/Services.h"
#include "ui/shell/WindowRegistry.h"

namespace velmoran {

namespace {

bool FileExists(std::string_view path) { return FileFound(path); }

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << ToQ(item);
  return list;
}

// The commands that would close or replace the running deck's windows.
constexpr CommandId kLockedDuringRun[] = {CommandId::kOpen1, CommandId::kCalculate1, CommandId::kRunTable1,
                                          CommandId::kEditPANORAfile1};

}  // namespace

// The runner's callback sends a target to the web browser when it is an address and to the
// document opener otherwise. The status label sits in the status line, hidden until a run on a
// deck starts.
RunCommands::RunCommands(ShellContext& shell) : CommandObject(shell) {
  UiServices& services = shell.Services();
  runner_ = new ProcessRunner(
      [&services](const QString& target, bool address) {
        return address ? services.OpenWebAddress(target) : services.OpenDocument(target);
      },
      this);
  status_ = new QLabel(&shell.Frame());
  status_->setObjectName(QStringLiteral("RunStatus"));
  status_->hide();
  shell.StatusLine().addPermanentWidget(status_);
}

RunCommands::~RunCommands() {
  // The sequence goes first: it must not hear from the runner again.
  sequence_.reset();
}

void RunCommands::Install(CommandSet& commands) {
  commands.Handle(CommandId::kCalculate1, [this] { Calculate1Click(); });
  commands.Handle(CommandId::kStop1, [this] { Stop1Click(); });
  commands.Handle(CommandId::kCompileModule1, [this] { CompileModule1Click(); });
  commands.Handle(CommandId::kRebuildSOLVIK1, [this] { RebuildSOLVIK1Click(); });
  commands.Handle(CommandId::kExecuteCommand1, [this] { ExecuteCommand1Click(); });
  commands.Handle(CommandId::kUserCommand1, [this] { ExecuteCommand1Click(); });
  commands.Handle(CommandId::kKAPRIN1, [this] { KAPRIN1Click(); });
  commands.Handle(CommandId::kLOMBEX, [this] { LOMBEX1Click(); });
  commands.Handle(CommandId::kVARNOSTE1, [this] { VARNOSTE1Click(); });
  commands.Handle(CommandId::kQUIL1, [this] { QUIL1Click(); });
  commands.Handle(CommandId::kDEBUG1, [this] { DEBUG1Click(); });
  commands.OnMenuShow(QStringLiteral("Utilities1"), [this] { Utilities1Click(); });
  // Stop follows the runner's own running state, so it is enabled only while a program is actually
  // running.
  connect(runner_, &ProcessRunner::RunningChanged, this, [this](bool running) {
    if (QAction* stop = Shell().Commands().Action(CommandId::kStop1)) stop->setEnabled(running);
  });
}

// A sequence that has finished, or that was never made, counts as not running.
bool RunCommands::IsRunning() const { return sequence_ && sequence_->IsActive(); }

// A running sequence disables all four locked commands. Afterwards only Open and Edit are turned
// back on here; Calculate and Run Table keep whatever state was last set for them.
void RunCommands::ActiveWindowChanged(TChildForm*) {
  CommandSet& commands = Shell().Commands();
  const bool running = IsRunning();
  for (CommandId id : kLockedDuringRun) {
    QAction* action = commands.Action(id);
    if (!action) continue;
    // Calculate and Run Table follow the menu rules once the run is over.
    const bool ruled = id == CommandId::kCalculate1 || id == CommandId::kRunTable1;
    if (running) {
      action->setEnabled(false);
    } else if (!ruled) {
      action->setEnabled(true);
    }
  }
  // The recent-file entries are locked and unlocked with the same running state.
  if (auto* files = Shell().Find<FileCommands>())
    for (QAction* item : files->RecentItems()) item->setEnabled(!running);
}

void RunCommands::StartRun(RunPlan plan, TChildForm* window) {
  // The deck name is taken before the plan is moved into the sequence.
  const QString deck = ToQ(plan.deck);
  RunSequence::Events events;
  events.failed = [this](const Notice& notice) { ShowNotice(Shell().Services(), notice); };
  events.engineEnded = [this](const std::string& ended, const CommandEnd& end) {
    Shell().Workspace().ListRunFiles(ToQ(ended));
    Shell().UpdateMenu();
    // After a Stop the engine's end notice is dropped. Otherwise it is held until OnFinished shows
    // it.
    if (!stopRequested_) engineNotice_ = EngineEndNotice(ended, end);
  };
  // Stop ends the program that runs now, not the ones after it.
  events.stepStarted = [this](const RunStep&) { stopRequested_ = false; };
  events.finished = [this](RunSequence::Outcome outcome) { OnFinished(outcome); };
  sequence_ = std::make_unique<RunSequence>(*runner_, std::move(plan), std::move(events));
  runWindow_ = window;
  // The filter catches the close of the run's window, so eventFilter can ask first.
  if (window) window->installEventFilter(this);
  // Both are cleared for each new run, so nothing carries over from the previous one.
  stopping_ = false;
  engineNotice_.reset();
  // A command on its own (a link button) runs without the engine's status.
  if (!deck.isEmpty()) {
    status_->setText(QStringLiteral("SOLVIK is running on ") + deck + QStringLiteral(" (SOLVIK > Stop ends the run)"));
    status_->show();
  }
  // A start that fails can finish, and so run OnFinished, before Start returns.
  sequence_->Start();
  // Only a started sequence is active: the menu locks the deck's windows now.
  Shell().UpdateMenu();
}

void RunCommands::OnFinished(RunSequence::Outcome outcome) {
  // The outcome is kept so RunProgramOK can tell a failed start afterwards.
  lastOutcome_ = outcome;
  if (runWindow_) runWindow_->removeEventFilter(this);
  runWindow_ = nullptr;
  stopping_ = false;
  status_->hide();
  status_->clear();
  Shell().UpdateMenu();
  // The held notice is shown only after the menu and status are reset, so the run is already over
  // when the user reads it.
  if (engineNotice_) {
    const Notice notice = *engineNotice_;
    engineNotice_.reset();
    ShowNotice(Shell().Services(), notice);
  }
  // RunFinished goes out last, once every piece of run state is cleared.
  Q_EMIT RunFinished();
}

bool RunCommands::AskToStopRun() {
  // With no run, or with a stop already under way, closing goes ahead without asking again.
  if (!IsRunning() || stopping_) return true;
  const int answer = ShowNotice(Shell().Services(), StopRunQuestion(sequence_->Plan().deck), kNoticeWarningYesNo, true);
  if (answer != kButtonYes) return false;
  // The flag is set and the filter removed before Cancel, so the window's close proceeds without a
  // second question.
  stopping_ = true;
  if (runWindow_) runWindow_->removeEventFilter(this);
  sequence_->Cancel();
  return true;
}

bool RunCommands::eventFilter(QObject* watched, QEvent* event) {
  // Only a close of the run's window during an active, not-stopping run is intercepted; a No
  // answer ignores and consumes the event.
  if (event->type() == QEvent::Close && watched == runWindow_.data() && IsRunning() && !stopping_) {
    if (!AskToStopRun()) {
      event->ignore();
      return true;
    }
  }
  return CommandObject::eventFilter(watched, event);
}

bool RunCommands::MayClose() { return AskToStopRun(); }

bool RunCommands::RunProgramOK(const QString& commandLine) {
  if (IsRunning()) {
    Shell().Services().Beep();  // one program at a time
    return false;
  }
  // The plan has an empty deck and a single before-step, so no status text is shown, and with no
  // window no close is filtered.
  StartRun(RunPlan{{}, {RunStep{RunStep::kBefore, FromQ(commandLine)}}}, nullptr);
  // A start that failed has finished by now.
  return IsRunning() || lastOutcome_ != RunSequence::Outcome::kFailed;
}

void RunCommands::Calculate1Click() {
  UiServices& services = Shell().Services();
  if (IsRunning()) {
    services.Beep();  // one run at a time
    return;
  }
  // The active window must offer RunnableWindow, name a deck and pass PrepareRun; otherwise
  // nothing happens.
  TChildForm* child = Shell().Windows().Active();
  auto* runnable = CapabilityOf<RunnableWindow>(child);
  if (!runnable) return;
  const QString deck = runnable->RunDeckName();
  if (deck.isEmpty() || !runnable->PrepareRun()) return;
  const WindowKind kind = child->Tag();
  if (kind == kFormWindow) Shell().Windows().Remember(kFormWindow, child);

  if (runnable->RunNeedsSave()) {
    const int answer = ShowNotice(services, "Do you wish to save file " + FromQ(deck) + " before calling SOLVIK?",
                                  kNoticeWarningYesNoCancel, true);
    // Cancel, or any answer other than Yes or No, ends the command without a run.
    if (answer != kButtonYes && answer != kButtonNo) return;
    // A deck that could not be saved is not run on its old contents.
    if (answer == kButtonYes && !runnable->SaveForRun()) return;
  }

  AppState& state = Shell().State();
  PathSettings& paths = state.settings.Paths;
  // An engine folder that no longer exists falls back to the program folder.
  if (!FolderExists(paths.EngineDir)) paths.EngineDir = state.ProgramDir;
  std::optional<std::string> engine = FindProgramFile(paths.EngineDir, kEngineExecutable);
  if (!engine) {
    // When the engine is still not found, the user picks a folder. Cancelling ends the command; a
    // chosen folder is stored in the settings even if the engine is missing there.
    const auto folder = services.ExistingFolder(QStringLiteral("Where is SOLVIK.exe?"), ToQ(state.ProgramDir));
    if (!folder) return;
    paths.EngineDir = FromQ(*folder);
    engine = FindProgramFile(paths.EngineDir, kEngineExecutable);
  }

  RunRequest request;
  request.deck = FromQ(deck);
  // If the engine is still missing, the run is tried on the path joined from the folder and the
  // executable name.
  request.engineExecutable = engine.value_or(JoinPath(paths.EngineDir, kEngineExecutable));
  request.formDeckOnly = state.FormDeckOnly;
  request.beforeCommand = FromQ(runnable->BeforeRunCommand());
  request.buildingFile = FromQ(runnable->BuildingDescriptionFile());
  request.programDir = state.ProgramDir;
  // Only form windows get an after-run command.
  if (kind == kFormWindow) request.afterCommand = FromQ(runnable->AfterRunCommand());
  StartRun(PlanEngineRun(request), child);
}

void RunCommands::Stop1Click() {
  // The flag is set before Stop, so the stopped program's end notice is dropped. The next step's
  // start clears it again.
  stopRequested_ = true;
  runner_->Stop();
}

void RunCommands::StartCommand(const std::string& commandLine, const std::string& what) {
  // SplitCommandLine gets FileExists as its file test.
  const SplitCommand split = SplitCommandLine(commandLine, FileExists);
  // An empty program gives result 2, which is reported as "Error 2 ..." like a failed start. Any
  // result under 32 is shown as an error.
  const int result = split.program.empty()
                         ? 2
                         : StartDetachedProgram(ToQ(split.program), ToQList(split.arguments), ToQ(WorkingDirectory()));
  if (result < 32)
    ShowNotice(Shell().Services(), "Error " + std::to_string(result) + " encountered while trying to " + what,
               kNoticeError, true);
}

void RunCommands::CompileModule1Click() {
  if (TChildForm* child = Shell().Windows().Active()) {
    const std::string file = FromQ(child->FileName());
    // The compile command gets a space and the active window's file name. With no active window
    // nothing runs, but the menu is still updated.
    StartCommand(Shell().State().settings.Commands.Compile + " " + file, "compile " + file);
  }
  Shell().UpdateMenu();
}

void RunCommands::RebuildSOLVIK1Click() {
  const std::string& command = Shell().State().settings.Commands.Rebuild;
  StartCommand(command, "execute " + command);
  Shell().UpdateMenu();
}

void RunCommands::ExecuteCommand1Click() {
  AppState& state = Shell().State();
  std::string& command = state.settings.Commands.UserCommand;
  // For form-deck-only users the command is asked for, prefilled with the last one. Cancelling
  // ends the command; an answer goes through CutText and is stored back into the settings.
  if (state.FormDeckOnly) {
    const auto answer = Shell().Services().InputText(QStringLiteral("User Command"),
                                                     QStringLiteral("Execute User Command"), ToQ(command));
    if (!answer) return;
    command = CutText(FromQ(*answer));
  }
  StartCommand(command, "execute " + command);
  Shell().UpdateMenu();
}

void RunCommands::LaunchTool(int toolNumber) {
  AppState& state = Shell().State();
  const auto tool = static_cast<Tool>(toolNumber);
  // The tool's name and executable depend on the front-end choice.
  const ToolInfo info = ToolInfoFor(tool, state.FrontEndChoice);
  WorkingDirectoryGuard keep;
  // folder refers into the settings, so a folder the user picks is stored for next time.
  std::string& folder = ToolFolder(state.settings.Paths, tool);
  if (!FolderExists(folder)) {
    const auto chosen = Shell().Services().ExistingFolder(
        QStringLiteral("Where is ") + ToQ(info.executable) + QStringLiteral("?"), ToQ(state.ProgramDir));
    if (!chosen) return;
    folder = FromQ(*chosen);
  }
  SetWorkingDirectory(folder);
  // When the executable is not found, the command from ToolCommand is started instead.
  const std::string executable =
      FindProgramFile(folder, info.executable).value_or(ToolCommand(folder, info.executable));
  const int result = StartDetachedProgram(ToQ(executable), {}, ToQ(folder));
  if (result < 32)
    ShowNotice(Shell().Services(), "Error " + std::to_string(result) + " encountered while trying to call " + info.name,
               kNoticeError, true);
  // The menu is updated after every tool except Quil, which updates it only when its start failed.
  if (tool != Tool::Quil || result < 32) Shell().UpdateMenu();
}

void RunCommands::KAPRIN1Click() { LaunchTool(static_cast<int>(Tool::Kaprin)); }
void RunCommands::LOMBEX1Click() { LaunchTool(static_cast<int>(Tool::Lombex)); }
void RunCommands::VARNOSTE1Click() { LaunchTool(static_cast<int>(Tool::Varnoste)); }
void RunCommands::QUIL1Click() { LaunchTool(static_cast<int>(Tool::Quil)); }
void RunCommands::DEBUG1Click() { LaunchTool(static_cast<int>(Tool::Tablon)); }

void RunCommands::Utilities1Click() {
  // Each time the Utilities menu opens, its first entry is relabelled to follow the front-end
  // choice.
  if (QAction* first = Shell().Commands().Action(CommandId::kKAPRIN1))
    first->setText(Shell().State().FrontEndChoice ? QStringLiteral("OMWELAT") : QStringLiteral("KAPRIN"));
}

}  // namespace velmoran
