#pragma once

class QProcess;

namespace velmoran {

// A started program gets a process group of its own, so that stopping it
// also ends the programs it started.
void PutInOwnProcessGroup(QProcess& process);
void TerminateProcessGroup(QProcess& process);
void KillProcessGroup(QProcess& process);

}  // namespace velmoran
