#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

#include "core/run/CommandRunner.h"

namespace velmoran {

// Runs the programs of a run on QProcess, each in a process group of its
// own, without waiting: the end of a program comes back through the event
// loop. Stop sends the terminate signal to the group and, when the group is
// still there after a grace time, kills it; neither blocks.
class ProcessRunner : public QObject, public CommandRunner {
  Q_OBJECT

 public:
  // Hands a document (address false) or a web address to the desktop; true
  // when something took it.
  using ExternalOpener = std::function<bool(const QString& target, bool address)>;

  explicit ProcessRunner(ExternalOpener openExternally, QObject* parent = nullptr);
  // Ends whatever still runs: the program is not left without its parent.
  ~ProcessRunner() override;

  CommandStart Start(const RunStep& step, std::function<void(const CommandEnd&)> ended) override;
  bool IsRunning() const override { return process_ != nullptr; }
  void Stop() override;

  // The folder the programs start in; "" is this program's working directory.
  void SetWorkingDirectory(const QString& folder) { workingDirectory_ = folder; }
  // Programs that run side by side would mix their output on this program's
  // own: their output is dropped (their listings hold what matters) and
  // they read no input.
  void SetOutputDropped(bool dropped) { outputDropped_ = dropped; }

  // The time between the terminate signal and the kill.
  void SetGraceTime(int milliseconds) { killTimer_.setInterval(milliseconds); }
  // The process id of the running program, 0 when none.
  qint64 ProcessId() const { return process_ ? process_->processId() : 0; }

 Q_SIGNALS:
  void RunningChanged(bool running);

 private:
  void OnFinished(QProcess* process);

  ExternalOpener openExternally_;
  QPointer<QProcess> process_;
  std::function<void(const CommandEnd&)> ended_;
  QTimer killTimer_;
  QString workingDirectory_;
  bool outputDropped_ = false;
};

// Runners for the runs of a table: no desktop, every step a program started
// in the table's folder, the programs' output dropped.
CommandRunnerFactory TableRunners(const std::string& workingDirectory);

// Starts a program without waiting. Returns 33 when started, else the error
// number (below 32).
int StartDetachedProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory);

// The error number of the original platform for a program that could not be
// started: 2 file not found, 5 access denied.
int StartErrorFor(const QString& program);

}  // namespace velmoran
