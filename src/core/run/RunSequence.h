#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/common/Notice.h"
#include "core/run/CommandRunner.h"
#include "core/run/RunPlan.h"

namespace velmoran {

// Drives the steps of a run plan through a runner, one after the other,
// without waiting: each step starts when the one before has ended.
class RunSequence {
 public:
  enum class Outcome {
    kCompleted,  // every step ran
    kFailed,     // a step could not be started (its notice was reported)
    kCancelled,  // Cancel ended the run
  };

  struct Events {
    // A step could not be started: the notice to show. The run ends there.
    std::function<void(const Notice&)> failed;
    // The engine has ended, as end tells (a step handed to the desktop ends
    // at once, with exit code 0): the deck's files are ready. Not called for
    // an engine that was stopped.
    std::function<void(const std::string& deck, const CommandEnd& end)> engineEnded;
    // The run is over, one call, last.
    std::function<void(Outcome)> finished;
    // A step was started (or handed to the desktop).
    std::function<void(const RunStep&)> stepStarted;
  };

  RunSequence(CommandRunner& runner, RunPlan plan, Events events);
  ~RunSequence();
  RunSequence(const RunSequence&) = delete;
  RunSequence& operator=(const RunSequence&) = delete;

  // Starts the first step. finished may be called before Start returns.
  void Start();
  // Ends the running step and skips the rest; finished(kCancelled) follows.
  void Cancel();
  bool IsActive() const { return active_; }
  const RunPlan& Plan() const { return plan_; }
  // The step now running, or nullptr.
  const RunStep* CurrentStep() const;

 private:
  void StartStep();
  void StepEnded(const CommandEnd& end);
  void Finish(Outcome outcome);

  CommandRunner& runner_;
  RunPlan plan_;
  Events events_;
  std::size_t next_ = 0;
  bool active_ = false;
  bool cancelled_ = false;
  // Calls from the runner after this sequence is gone are dropped.
  std::shared_ptr<RunSequence*> self_;
};

}  // namespace velmoran
