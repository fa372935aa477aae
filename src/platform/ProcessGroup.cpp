// The one place with operating-system calls: process groups.
#include "platform/ProcessGroup.h"

#include <QProcess>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <unistd.h>
#endif

namespace velmoran {

void PutInOwnProcessGroup(QProcess& process) {
#ifdef Q_OS_UNIX
  // Runs in the child before the program starts; setpgid(0, 0) makes the child lead a new group
  // whose id is its own pid.
  process.setChildProcessModifier([] { ::setpgid(0, 0); });
#else
  (void)process;
#endif
}

void TerminateProcessGroup(QProcess& process) {
#ifdef Q_OS_UNIX
  // A negative pid signals the whole group; the check skips a process that has no pid, since
  // kill(0) would signal this program's own group.
  if (process.processId() > 0) ::kill(-static_cast<pid_t>(process.processId()), SIGTERM);
#else
  process.terminate();
#endif
}

void KillProcessGroup(QProcess& process) {
#ifdef Q_OS_UNIX
  if (process.processId() > 0) ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
#else
  process.kill();
#endif
}

}  // namespace velmoran
