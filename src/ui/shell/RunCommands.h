#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "core/run/RunSequence.h"
#include "ui/shell/CommandObject.h"

class QLabel;

namespace velmoran {

class ProcessRunner;
class TChildForm;

// The SOLVIK and Utilities menus: Calculate (the run sequence planned in
// core and driven through the process runner without waiting), Stop, the
// compile, rebuild and user commands, and the tools. While a run goes on a
// permanent status names it, the commands that would close or replace the
// running deck's windows are off, and closing the deck's window or the
// program asks first and then ends the engine's process group.
class RunCommands : public CommandObject {
  Q_OBJECT

 public:
  explicit RunCommands(ShellContext& shell);
  ~RunCommands() override;

  void Install(CommandSet& commands) override;
  void ActiveWindowChanged(TChildForm* active) override;
  bool MayClose() override;

  void Calculate1Click();
  void Stop1Click();
  void CompileModule1Click();
  void RebuildSOLVIK1Click();
  void ExecuteCommand1Click();
  void KAPRIN1Click();
  void LOMBEX1Click();
  void VARNOSTE1Click();
  void QUIL1Click();
  void DEBUG1Click();
  void Utilities1Click();

  // Starts a command line (a document or an address goes to the desktop);
  // false, after an error notice, when it could not be started.
  bool RunProgramOK(const QString& commandLine);

  // True from the start of a run until its last step has ended.
  bool IsRunning() const;
  ProcessRunner& Runner() const { return *runner_; }
  // The permanent status shown during a run.
  QLabel& RunStatus() const { return *status_; }

 Q_SIGNALS:
  void RunFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Starts a plan; window is the one whose deck runs (its closing asks).
  void StartRun(RunPlan plan, TChildForm* window);
  void OnFinished(RunSequence::Outcome outcome);
  // Asks whether the run may be stopped, and stops it when it may.
  bool AskToStopRun();
  void LaunchTool(int tool);
  // Starts a command line without waiting; reports a failure with the text
  // "Error <n> encountered while trying to <what>".
  void StartCommand(const std::string& commandLine, const std::string& what);

  ProcessRunner* runner_;
  std::unique_ptr<RunSequence> sequence_;
  RunSequence::Outcome lastOutcome_ = RunSequence::Outcome::kCompleted;
  QPointer<TChildForm> runWindow_;
  bool stopping_ = false;
  // Stop ended the program: its abnormal end is no news to the user.
  bool stopRequested_ = false;
  // How the engine ended, said once the run is over.
  std::optional<Notice> engineNotice_;
  QLabel* status_;
};

}  // namespace velmoran
