/*
 * Runs queued jobs as background processes keyed by increasing ids: Start launches one with no
 * input or output and records it, Wait polls for finished ones and reports them, and Stop signals
 * a job's group. Wait removes each finished entry, so each id is reported as ended once; the
 * destructor kills any group still running.
 */
#include "platform/ProcessLauncher.h"

#include <QDeadlineTimer>
#include <QProcess>

#include "platform/ProcessGroup.h"
#include "platform/ProcessRunner.h"
#include "platform/QtText.h"

namespace velmoran {

ProcessLauncher::ProcessLauncher() = default;

ProcessLauncher::~ProcessLauncher() {
  for (auto& [id, process] : processes_) {
    if (process->state() == QProcess::NotRunning) continue;
    KillProcessGroup(*process);
    // At most two seconds per program, so teardown cannot hang on one that does not die.
    process->waitForFinished(2000);
  }
}

JobLauncher::Started ProcessLauncher::Start(const RunCommand& command) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(ToQ(command.program));
  QStringList arguments;
  for (const std::string& a : command.arguments) arguments << ToQ(a);
  process->setArguments(arguments);
  if (!command.workingDirectory.empty()) process->setWorkingDirectory(ToQ(command.workingDirectory));
  // The engine's own messages are not shown here; its listing holds them.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->setStandardInputFile(QProcess::nullDevice());
  PutInOwnProcessGroup(*process);
  process->start();
  // -1 waits without a time limit until the start succeeds or fails.
  if (!process->waitForStarted(-1)) {
    // Error 2 when the program cannot be found, otherwise 5; the notice names command.text rather
    // than the program path.
    const int error = StartErrorFor(ToQ(command.program));
    const std::string text =
        error == 2 ? "File " + command.text + " was not found."
                   : "Error " + std::to_string(error) + " encountered while trying to call " + command.text;
    // Id -1 marks the failed start; the QProcess is destroyed on return.
    return {-1, Notice{text, kNoticeError, true}};
  }
  // Ids start at 1 and are never reused.
  const int id = next_++;
  processes_[id] = std::move(process);
  return {id, std::nullopt};
}

std::vector<JobLauncher::Ended> ProcessLauncher::Wait(int timeoutMs) {
  std::vector<Ended> ended;
  QDeadlineTimer deadline(timeoutMs);
  do {
    for (auto it = processes_.begin(); it != processes_.end();) {
      QProcess& p = *it->second;
      // waitForFinished(0) lets QProcess notice an exit even when no event loop runs.
      if (p.state() == QProcess::NotRunning || p.waitForFinished(0)) {
        ended.push_back({it->first, p.exitCode(), p.exitStatus() == QProcess::CrashExit});
        it = processes_.erase(it);
      } else {
        ++it;
      }
    }
    // Returns once any job has ended, none remain or the deadline has passed; a timeout of 0 makes
    // a single pass.
    if (!ended.empty() || processes_.empty() || deadline.hasExpired()) break;
    // Wait a short slice on the oldest program, then look at all of them again.
    processes_.begin()->second->waitForFinished(static_cast<int>(std::min<qint64>(10, deadline.remainingTime())));
  } while (true);
  return ended;
}

void ProcessLauncher::Stop(int id) {
  const auto it = processes_.find(id);
  if (it == processes_.end() || it->second->state() == QProcess::NotRunning) return;
  TerminateProcessGroup(*it->second);
  // Terminate first, kill after two seconds; the caller blocks for up to that long.
  if (!it->second->waitForFinished(2000)) KillProcessGroup(*it->second);
}

}  // namespace velmoran
