// Running the engine, the compile, rebuild and user commands, and the tools.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/CommandLine.h"
#include "core/shell/Tools.h"
#include "core/shell/WindowKind.h"
#include "platform/ProgramRunner.h"
#include "platform/QtText.h"
#include "ui/shell/ChildForm.h"
#include "ui/shell/Services.h"
#include "ui/shell/VelmoranForm.h"

namespace velmoran {

namespace {

// Adapts FileFound to the file-test predicate SplitCommandLine takes.
bool FileExists(std::string_view path) { return FileFound(path); }

QStringList ToQList(const std::vector<std::string>& items) {
  QStringList list;
  for (const auto& item : items) list << ToQ(item);
  return list;
}

}  // namespace

// Returns true once something was opened or started. A handler that fails falls through to
// starting the command as a program.
bool TVELMORANFORM::RunProgramOK(const QString& commandLine) {
  const std::string command = FromQ(commandLine);
  if (CommandLineExtension(command) != ".EXE") {
    // A document or an address opens with the desktop's handler, without
    // waiting; anything else is started as a program.
    std::string target = TrimSpaces(command, std::string::npos);
    // One pair of surrounding quotes is stripped. For example, "C:/d/r.txt" in quotes becomes
    // C:/d/r.txt before the existence test.
    if (target.size() >= 2 && target.front() == '"' && target.back() == '"')
      target = target.substr(1, target.size() - 2);
    const bool address = target.find("://") != std::string::npos;
    // Programs here carry no ".exe": an executable file is started, not opened.
    const bool document = FileFound(target) && !QFileInfo(ToQ(target)).isExecutable();
    if (address ? services_.OpenWebAddress(ToQ(target)) : document && services_.OpenDocument(ToQ(target))) return true;
  }
  const SplitCommand split = SplitCommandLine(command, FileExists);
  const ProgramRunner::Outcome outcome = runner_->Run(ToQ(split.program), ToQList(split.arguments));
  if (outcome.started) return true;
  // Error 2 gets the not-found message; every other code is reported by number.
  if (outcome.error == 2) {
    ShowNotice(services_, "File " + command + " was not found.", kNoticeError, true);
  } else {
    ShowNotice(services_, "Error " + std::to_string(outcome.error) + " encountered while trying to call " + command,
               kNoticeError, true);
  }
  return false;
}

void TVELMORANFORM::Calculate1Click() {
  // A second Calculate while the runner is busy only beeps.
  if (runner_->IsRunning()) {
    services_.Beep();  // one run at a time
    return;
  }
  TChildForm* child = ActiveChild();
  const int kind = child ? child->Tag() : 0;
  // SaveBeforeRun is cleared before any early return, so it never keeps the previous run's value.
  state_.SaveBeforeRun = false;
  if (!child) return;
  const QString deck = child->RunDeckName();
  if (deck.isEmpty()) return;
  if (!child->PrepareRun()) return;
  if (kind == kFormWindow) formDeckWindow_ = child;
  state_.SaveBeforeRun = child->RunNeedsSave();

  if (state_.SaveBeforeRun) {
    const int answer = ShowNotice(services_, "Do you wish to save file " + FromQ(deck) + " before calling SOLVIK?",
                                  kNoticeWarningYesNoCancel, true);
    // Cancel or a dismissed notice aborts the run; No runs the deck as last saved.
    if (answer != kButtonYes && answer != kButtonNo) return;
    // A deck that could not be saved is not run on its old contents.
    if (answer == kButtonYes && !child->SaveForRun()) return;
  }

  // The guard restores the working directory on every return below.
  WorkingDirectoryGuard keep;
  PathSettings& paths = state_.settings.Paths;
  if (!FolderExists(paths.EngineDir)) paths.EngineDir = state_.ProgramDir;

  const QString before = child->BeforeRunCommand();
  // Commands of 4 characters or fewer are ignored. A failing before-run command cancels the engine
  // run.
  if (before.size() > 4 && !RunProgramOK(before)) return;
  const QString building = child->BuildingDescriptionFile();
  // ZEB.exe from the program folder runs with the building file as its argument, and only when
  // that file exists.
  if (!building.isEmpty() && FileFound(FromQ(building))) {
    const std::string zeb = JoinPath(state_.ProgramDir, "ZEB.exe");
    if (!RunProgramOK(ToQ(zeb + " " + FromQ(building)))) return;
  }

  // If the second lookup in the chosen folder also fails, the engine is tried by joining the
  // folder and the executable name.
  std::optional<std::string> engine = FindProgramFile(paths.EngineDir, kEngineExecutable);
  if (!engine) {
    const auto folder = services_.ExistingFolder(QStringLiteral("Where is SOLVIK.exe?"), ToQ(state_.ProgramDir));
    if (!folder) return;
    paths.EngineDir = FromQ(*folder);
    engine = FindProgramFile(paths.EngineDir, kEngineExecutable);
  }
  const std::string executable = engine.value_or(JoinPath(paths.EngineDir, kEngineExecutable));
  const std::string command = EngineCommand(executable, FromQ(deck), state_.FormDeckOnly);

  statusBar()->showMessage(QStringLiteral("SOLVIK is running on ") + deck +
                           QStringLiteral(" (SOLVIK > Stop ends the run)"));
  const bool ran = RunProgramOK(ToQ(command));
  statusBar()->clearMessage();
  if (!ran) return;

  // Only the LST, OUT and PLT outputs are reloaded after a run that started.
  GetLSTFile(deck, false);
  GetOUTFile(deck, false);
  GetPLTFile(deck, false);

  // The after-run command belongs to form windows only and has the same 4-character minimum.
  const QString after = kind == kFormWindow ? child->AfterRunCommand() : QString();
  if (after.size() > 4 && !RunProgramOK(after)) return;
  UpdateMenu();
}

void TVELMORANFORM::Stop1Click() { runner_->Stop(); }

void TVELMORANFORM::StartCommand(const std::string& commandLine, const std::string& what) {
  const SplitCommand split = SplitCommandLine(commandLine, FileExists);
  // An empty program is treated as result 2 without starting anything. Any result below 32 is
  // reported as a failure.
  const int result = split.program.empty() ? 2
                                           : ProgramRunner::StartDetached(ToQ(split.program), ToQList(split.arguments),
                                                                          ToQ(WorkingDirectory()));
  if (result < 32)
    ShowNotice(services_, "Error " + std::to_string(result) + " encountered while trying to " + what, kNoticeError,
               true);
}

// The compile command is the setting, a space and the active file's name. With no active child,
// only the menu is updated.
void TVELMORANFORM::CompileModule1Click() {
  if (TChildForm* child = ActiveChild()) {
    const std::string file = FromQ(child->FileName());
    StartCommand(state_.settings.Commands.Compile + " " + file, "compile " + file);
  }
  UpdateMenu();
}

void TVELMORANFORM::RebuildSOLVIK1Click() {
  const std::string& command = state_.settings.Commands.Rebuild;
  StartCommand(command, "execute " + command);
  UpdateMenu();
}

void TVELMORANFORM::ExecuteCommand1Click() {
  std::string& command = state_.settings.Commands.UserCommand;
  // In the form-only face the user edits the command first. The cut text is stored back into the
  // settings, and Cancel runs nothing.
  if (state_.FormDeckOnly) {
    const auto answer =
        services_.InputText(QStringLiteral("User Command"), QStringLiteral("Execute User Command"), ToQ(command));
    if (!answer) return;
    command = CutText(FromQ(*answer));
  }
  StartCommand(command, "execute " + command);
  UpdateMenu();
}

void TVELMORANFORM::LaunchTool(int toolNumber) {
  const auto tool = static_cast<Tool>(toolNumber);
  const ToolInfo info = ToolInfoFor(tool, state_.FrontEndChoice);
  WorkingDirectoryGuard keep;
  // folder refers into the settings, so a folder chosen here is kept for the next launch.
  std::string& folder = ToolFolder(state_.settings.Paths, tool);
  if (!FolderExists(folder)) {
    const auto chosen = services_.ExistingFolder(
        QStringLiteral("Where is ") + ToQ(info.executable) + QStringLiteral("?"), ToQ(state_.ProgramDir));
    if (!chosen) return;
    folder = FromQ(*chosen);
  }
  SetWorkingDirectory(folder);
  // FindProgramFile's match wins; otherwise ToolCommand builds the name from the folder.
  const std::string executable =
      FindProgramFile(folder, info.executable).value_or(ToolCommand(folder, info.executable));
  const int result = ProgramRunner::StartDetached(ToQ(executable), {}, ToQ(folder));
  if (result < 32)
    ShowNotice(services_, "Error " + std::to_string(result) + " encountered while trying to call " + info.name,
               kNoticeError, true);
  // A successful Quil launch skips the menu update; every other case updates it.
  if (tool != Tool::Quil || result < 32) UpdateMenu();
}

void TVELMORANFORM::KAPRIN1Click() { LaunchTool(static_cast<int>(Tool::Kaprin)); }
void TVELMORANFORM::LOMBEX1Click() { LaunchTool(static_cast<int>(Tool::Lombex)); }
void TVELMORANFORM::VARNOSTE1Click() { LaunchTool(static_cast<int>(Tool::Varnoste)); }
void TVELMORANFORM::QUIL1Click() { LaunchTool(static_cast<int>(Tool::Quil)); }
void TVELMORANFORM::DEBUG1Click() { LaunchTool(static_cast<int>(Tool::Tablon)); }

// The caption of the first Utilities item follows FrontEndChoice each time the menu is clicked.
void TVELMORANFORM::Utilities1Click() {
  if (QAction* first = Action(QStringLiteral("KAPRIN1")))
    first->setText(state_.FrontEndChoice ? QStringLiteral("OMWELAT") : QStringLiteral("KAPRIN"));
}

}  // namespace velmoran
