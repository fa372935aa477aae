/*
 * Runs the steps of a run one program at a time: Start either hands a document or web address to
 * the desktop or launches a QProcess in its own group, and the program's end comes back through
 * the finished signal to OnFinished, which clears the running process before calling the stored
 * callback. Stop sends the terminate signal and arms a single-shot timer that kills the group
 * after the grace time; OnFinished stops that timer. TableRunners builds runners for table runs
 * with output dropped and no desktop opener.
 */
#include "platform/ProcessRunner.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/CommandLine.h"
#include "platform/ProcessGroup.h"
#include "platform/QtText.h"

namespace velmoran {

namespace {

// Default grace time; SetGraceTime changes the timer's interval.
constexpr int kGraceMilliseconds = 2000;
// Starting is quick whether it works or not; only a stuck system takes longer.
constexpr int kStartWaitMilliseconds = 10000;

bool FileExists(std::string_view path) { return FileFound(path); }

}  // namespace

ProcessRunner::ProcessRunner(ExternalOpener openExternally, QObject* parent)
    : QObject(parent), openExternally_(std::move(openExternally)) {
  killTimer_.setSingleShot(true);
  killTimer_.setInterval(kGraceMilliseconds);
  // The timer fires only after Stop; if the program ended meanwhile, process_ is null and nothing
  // is killed.
  connect(&killTimer_, &QTimer::timeout, this, [this] {
    if (process_) KillProcessGroup(*process_);
  });
}

ProcessRunner::~ProcessRunner() {
  if (!process_) return;
  QProcess* process = process_;
  // Disconnecting first keeps OnFinished and the callback from running on a runner that is being
  // destroyed while it waits below.
  disconnect(process, nullptr, this, nullptr);
  TerminateProcessGroup(*process);
  // A short first wait, then the kill and up to two more seconds.
  if (!process->waitForFinished(300)) {
    KillProcessGroup(*process);
    process->waitForFinished(2000);
  }
}

int StartErrorFor(const QString& program) {
  // A program with a folder part is checked as given, a bare name is looked up on the search path;
  // not found gives 2, found but not started gives 5.
  const bool hasFolder = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'));
  const QString path = hasFolder ? program : QStandardPaths::findExecutable(program);
  if (path.isEmpty() || !QFileInfo::exists(path)) return 2;
  return 5;
}

CommandStart ProcessRunner::Start(const RunStep& step, std::function<void(const CommandEnd&)> ended) {
  // One program per runner: a second Start while one runs fails with 5 and leaves the first one
  // running.
  if (process_) return CommandStart{CommandStart::kFailed, 5};
  const std::string& commandLine = step.commandLine;
  // Only a bare command line without an .EXE extension is tried on the desktop, and only when an
  // opener was given; TableRunners gives none, so table steps always start programs.
  if (step.program.empty() && CommandLineExtension(commandLine) != ".EXE" && openExternally_) {
    // A document or an address opens with the desktop's handler, without
    // waiting; anything else is started as a program.
    std::string target = TrimSpaces(commandLine, std::string::npos);
    // Surrounding quotes are stripped: "a b.txt" in quotes becomes a b.txt.
    if (target.size() >= 2 && target.front() == '"' && target.back() == '"')
      target = target.substr(1, target.size() - 2);
    const bool address = target.find("://") != std::string::npos;
    // Programs here carry no ".exe": an executable file is started, not opened.
    const bool document = FileFound(target) && !QFileInfo(ToQ(target)).isExecutable();
    // Only an accepted hand-off returns here; ended is not stored, so no end is reported for it. A
    // refused target falls through and is started as a program.
    if ((address || document) && openExternally_(ToQ(target), address)) return CommandStart{CommandStart::kHandedOff};
  }
  // A step that names its program skips splitting the command line.
  const SplitCommand split =
      step.program.empty() ? SplitCommandLine(commandLine, FileExists) : SplitCommand{step.program, step.arguments};
  const QString program = ToQ(split.program);
  // Parented to the runner, so it is deleted with the runner if not before.
  auto* process = new QProcess(this);
  process->setProgram(program);
  QStringList arguments;
  for (const std::string& argument : split.arguments) arguments << ToQ(argument);
  process->setArguments(arguments);
  if (!workingDirectory_.isEmpty()) process->setWorkingDirectory(workingDirectory_);
  if (outputDropped_) {
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setStandardInputFile(QProcess::nullDevice());
  } else {
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
  }
  PutInOwnProcessGroup(*process);
  process->start();
  // On failure nothing is connected yet, so the process is deleted at once.
  if (!process->waitForStarted(kStartWaitMilliseconds)) {
    delete process;
    return CommandStart{CommandStart::kFailed, StartErrorFor(program)};
  }
  // process_ and ended_ are set only after a successful start, so IsRunning stays false for failed
  // and handed-off starts.
  process_ = process;
  ended_ = std::move(ended);
  connect(process, &QProcess::finished, this, [this, process] { OnFinished(process); });
  Q_EMIT RunningChanged(true);
  return CommandStart{CommandStart::kStarted};
}

void ProcessRunner::OnFinished(QProcess* process) {
  // A finish from a process that is no longer current is ignored.
  if (process != process_) return;
  killTimer_.stop();
  process_ = nullptr;
  // deleteLater keeps the object alive long enough for the exit code and status to be read just
  // below.
  process->deleteLater();
  const CommandEnd end{process->exitCode(), process->exitStatus() == QProcess::CrashExit};
  // The callback is moved out and cleared before it runs, so it can call Start for the next step
  // without its new callback being wiped.
  std::function<void(const CommandEnd&)> ended = std::move(ended_);
  ended_ = nullptr;
  Q_EMIT RunningChanged(false);
  if (ended) ended(end);
}

void ProcessRunner::Stop() {
  if (!process_) return;
  TerminateProcessGroup(*process_);
  // Further Stop calls resend the terminate signal but do not restart the grace period.
  if (!killTimer_.isActive()) killTimer_.start();
}

CommandRunnerFactory TableRunners(const std::string& workingDirectory) {
  return [folder = ToQ(workingDirectory)]() -> std::unique_ptr<CommandRunner> {
    // No opener and no parent: every step starts as a program.
    auto runner = std::make_unique<ProcessRunner>(nullptr);
    runner->SetWorkingDirectory(folder);
    runner->SetOutputDropped(true);
    return runner;
  };
}

int StartDetachedProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
  // 33 means started; failures give 2 or 5 from StartErrorFor.
  if (QProcess::startDetached(program, arguments, workingDirectory)) return 33;
  return StartErrorFor(program);
}

}  // namespace velmoran
