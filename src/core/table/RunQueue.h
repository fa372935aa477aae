#pragma once

// Runs the engine once per run deck, up to N runs at once. Each run is its
// BEFORE command, the engine and its AFTER command in turn. A run fails when
// the engine exits non-zero or its listing holds "*** ERROR"; a failed run can
// be queued again alone. Programs are started through a launcher, so the
// program's windows, the command line and the tests drive the same queue.

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/Notice.h"

namespace velmoran {

// A program to start, with its arguments, in a folder.
struct RunCommand {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory;
  std::string text;  // the command as messages name it
};

// Starts programs and reports when they end.
class JobLauncher {
 public:
  virtual ~JobLauncher() = default;
  // An id of the started program, or nothing with the reason it did not start.
  struct Started {
    int id = -1;
    std::optional<Notice> notice;
  };
  virtual Started Start(const RunCommand& command) = 0;
  struct Ended {
    int id = -1;
    int exitCode = 0;
    bool crashed = false;
  };
  // Waits at most timeoutMs for started programs; returns those that ended.
  virtual std::vector<Ended> Wait(int timeoutMs) = 0;
  // Ends a started program and what it started; its end is still reported.
  virtual void Stop(int id) = 0;
};

enum class RunState { kQueued, kBefore, kEngine, kAfter, kDone, kFailed, kStopped };

struct RunStatus {
  int run = 0;  // 1-based
  std::string runDeck;
  RunState state = RunState::kQueued;
  int exitCode = 0;
  std::string error;  // a failed run's first error line
};

struct TableRunPlan {
  std::vector<std::string> runDecks;  // run r is entry r - 1
  std::string engine;                 // the engine's program file
  bool formDeckOnly = false;          // " /NZTX" instead of " /N"
  std::string before, after;          // a form deck's BEFORE and AFTER command lines
  std::string workingDirectory;
  int simultaneous = 1;
};

// The engine command of one run: the run deck and " /N" (" /NZTX" in the form-only face).
RunCommand EngineRunCommand(const TableRunPlan& plan, const std::string& runDeck);

// The first "*** ERROR" line of a run's listing (base + ".LST"), or "".
std::string FirstListingError(const std::string& runDeck);

struct QueueCounts {
  int queued = 0, running = 0, done = 0, failed = 0;
};

class RunQueue {
 public:
  RunQueue(TableRunPlan plan, JobLauncher& launcher);

  // Starts what may start and collects what ended, waiting at most timeoutMs.
  // False once nothing is queued or running.
  bool Step(int timeoutMs);
  // Runs to the end.
  void RunAll(int pollMs = 20);
  // Ends every running program; queued runs are not started.
  void Stop();
  // Queues a failed or stopped run again.
  bool RunAgain(int run);
  // How many runs may go at once from the next step on; running ones go on.
  void SetSimultaneous(int runs) { plan_.simultaneous = std::max(runs, 1); }
  int Simultaneous() const { return plan_.simultaneous; }

  const std::vector<RunStatus>& Runs() const { return runs_; }
  QueueCounts Counts() const;
  // The most programs that ran at one time so far.
  int PeakRunning() const { return peakRunning_; }
  bool Finished() const;
  // Why the queue ended early (a command that could not start).
  const std::optional<Notice>& notice() const { return notice_; }
  bool Stopped() const { return stopped_; }

  // Called as each run ends (done, failed or stopped).
  std::function<void(const RunStatus&)> onRunEnded;

  // Milliseconds since the first start and an estimate of the time left.
  long ElapsedMs() const;
  long RemainingMs() const;

 private:
  bool StartPhase(RunStatus& run, RunState phase);
  void Advance(RunStatus& run, const JobLauncher::Ended& ended);
  void End(RunStatus& run, RunState state);
  std::optional<RunCommand> CommandLineCommand(const std::string& line) const;

  TableRunPlan plan_;
  JobLauncher& launcher_;
  std::vector<RunStatus> runs_;
  std::vector<std::pair<int, int>> jobs_;  // launcher id, run index
  int peakRunning_ = 0;
  std::vector<int> order_;  // run indexes waiting, in order
  std::optional<Notice> notice_;
  bool stopped_ = false;
  bool started_ = false;
  std::chrono::steady_clock::time_point start_;
  long finishedTimeMs_ = 0;  // sum of the durations of ended runs
  int finishedRuns_ = 0;
  std::vector<std::chrono::steady_clock::time_point> runStart_;
};

}  // namespace velmoran
