#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>

namespace velmoran {

// Starts outside programs. Run waits for a program while the event loop goes
// on, so windows repaint and menus respond; Stop ends it with its children.
class ProgramRunner : public QObject {
  Q_OBJECT

 public:
  explicit ProgramRunner(QObject* parent = nullptr);
  ~ProgramRunner() override;

  // The error number of the original platform for a start that failed:
  // 2 file not found, 5 access denied.
  struct Outcome {
    bool started = false;
    int error = 0;
  };

  // Starts a program in the current working directory and returns when it
  // has ended (or was stopped).
  Outcome Run(const QString& program, const QStringList& arguments);

  // Starts a program without waiting. Returns 33 when started, else the
  // error number (below 32).
  static int StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory);

  bool IsRunning() const { return process_ != nullptr; }
  // Ends the running program and everything it started.
  void Stop();

 Q_SIGNALS:
  void RunningChanged(bool running);

 private:
  QPointer<QProcess> process_;
};

// The error number for a program that could not be started.
int StartErrorFor(const QString& program);

}  // namespace velmoran
