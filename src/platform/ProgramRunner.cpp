/*
 * Runs one program at a time and waits for it in a nested event loop, so the interface keeps
 * working meanwhile. The QProcess lives on Run's stack, and process_ points at it only while that
 * loop runs, which is when Stop and the destructor can end its group. StartDetached starts a
 * program without tracking it.
 */
#include "platform/ProgramRunner.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include "platform/ProcessGroup.h"

namespace velmoran {

ProgramRunner::ProgramRunner(QObject* parent) : QObject(parent) {}

ProgramRunner::~ProgramRunner() { Stop(); }

int StartErrorFor(const QString& program) {
  const bool hasFolder = program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\'));
  const QString path = hasFolder ? program : QStandardPaths::findExecutable(program);
  if (path.isEmpty() || !QFileInfo::exists(path)) return 2;
  return 5;
}

ProgramRunner::Outcome ProgramRunner::Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  PutInOwnProcessGroup(process);

  QEventLoop loop;
  bool failedToStart = false;
  // The loop quits on finish or on a failed start; other errors end in finished.
  connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      failedToStart = true;
      loop.quit();
    }
  });
  process.start();
  // The loop is entered only if the start has not already failed.
  if (!failedToStart && process.state() != QProcess::NotRunning) {
    process_ = &process;
    Q_EMIT RunningChanged(true);
    loop.exec();
    // Cleared before the signal, so its handlers see IsRunning false.
    process_ = nullptr;
    Q_EMIT RunningChanged(false);
  }
  // error() also catches a failed start that did not quit the loop; a crash still counts as
  // started.
  if (failedToStart || process.error() == QProcess::FailedToStart) return Outcome{false, StartErrorFor(program)};
  return Outcome{true, 0};
}

int ProgramRunner::StartDetached(const QString& program, const QStringList& arguments,
                                 const QString& workingDirectory) {
  if (QProcess::startDetached(program, arguments, workingDirectory)) return 33;
  return StartErrorFor(program);
}

void ProgramRunner::Stop() {
  if (!process_) return;
  QProcess* process = process_;
  TerminateProcessGroup(*process);
  // Called from within Run's loop, the program's end also quits that loop; the caller blocks for
  // up to four seconds.
  if (!process->waitForFinished(2000)) {
    KillProcessGroup(*process);
    process->waitForFinished(2000);
  }
}

}  // namespace velmoran
