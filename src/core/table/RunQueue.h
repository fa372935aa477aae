#pragma once

// Runs the engine once per run deck, up to N runs at once. Each run is a run
// plan as Calculate makes it (the BEFORE command, the engine and the AFTER
// command in turn) driven by its own run sequence, on a runner of its own. A
// run fails when the engine exits non-zero or its listing holds "*** ERROR";
// a failed run can be queued again alone. The runners report ends from the
// event loop, so the program's windows, the command line and the tests drive
// the same queue.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/Notice.h"
#include "core/run/CommandRunner.h"
#include "core/run/RunPlan.h"
#include "core/run/RunSequence.h"

namespace velmoran {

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

// The run plan of one run deck of a table.
RunPlan PlanOfRun(const TableRunPlan& plan, const std::string& runDeck);

// The first "*** ERROR" line of a run's listing (base + ".LST"), or "".
std::string FirstListingError(const std::string& runDeck);

struct QueueCounts {
  int queued = 0, running = 0, done = 0, failed = 0;
};

class RunQueue {
 public:
  RunQueue(TableRunPlan plan, CommandRunnerFactory makeRunner);
  ~RunQueue();
  RunQueue(const RunQueue&) = delete;
  RunQueue& operator=(const RunQueue&) = delete;

  // Starts as many runs as may go at once; as each run ends the next one
  // starts. onFinished may be called before Start returns.
  void Start();
  // Ends every running program; queued runs are not started. The stopped
  // runs end as their programs do.
  void Stop();
  // Queues a failed or stopped run again; a started queue starts it as soon
  // as a run may go.
  bool RunAgain(int run);
  // Queues again, in run order, the runs a Stop ended and those it kept
  // from starting; false when there are none.
  bool Resume();
  bool CanResume() const;
  // How many runs may go at once: a raised count starts more at once, a
  // lowered one lets the running ones finish.
  void SetSimultaneous(int runs);
  int Simultaneous() const { return plan_.simultaneous; }

  const std::vector<RunStatus>& Runs() const { return runs_; }
  QueueCounts Counts() const;
  // The most programs that ran at one time so far.
  int PeakRunning() const { return peakRunning_; }
  // Nothing runs and nothing more will start.
  bool Finished() const;
  // Why the queue ended early (a command that could not start).
  const std::optional<Notice>& notice() const { return notice_; }
  bool Stopped() const { return stopped_; }

  // Called as each run ends (done, failed or stopped).
  std::function<void(const RunStatus&)> onRunEnded;
  // Called once the started queue is finished.
  std::function<void()> onFinished;

  // Milliseconds since the first start and an estimate of the time left.
  long ElapsedMs() const;
  long RemainingMs() const;

 private:
  // Starts queued runs while a runner is free.
  void Fill();
  void StartRun(int index, std::size_t slot);
  void RunFinished(std::size_t slot, RunSequence::Outcome outcome);
  void End(RunStatus& run, RunState state);
  // Tells onFinished once nothing is left to run.
  void ReportIfFinished();
  int Active() const;

  TableRunPlan plan_;
  CommandRunnerFactory makeRunner_;
  // One runner for each run that may go at once, with the run index it
  // serves (-1 when free) and that run's sequence. The runners outlive the
  // sequences.
  struct Slot {
    std::unique_ptr<CommandRunner> runner;
    int run = -1;
    RunSequence* sequence = nullptr;
  };
  std::vector<Slot> slots_;
  std::vector<RunStatus> runs_;
  // Every sequence started, kept with the queue: a sequence that reports its
  // end may start the next run, and must not go while it reports.
  std::vector<std::unique_ptr<RunSequence>> sequences_;
  int peakRunning_ = 0;
  std::vector<int> order_;  // run indexes waiting, in order
  std::optional<Notice> notice_;
  bool stopped_ = false;
  bool started_ = false;
  bool live_ = false;  // started and not yet reported finished
  std::chrono::steady_clock::time_point start_;
  long finishedTimeMs_ = 0;  // sum of the durations of ended runs
  int finishedRuns_ = 0;
  std::vector<std::chrono::steady_clock::time_point> runStart_;
};

}  // namespace velmoran
