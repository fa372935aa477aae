#pragma once

#include <functional>
#include <memory>

#include "core/run/RunPlan.h"

namespace velmoran {

// How a command line was started.
struct CommandStart {
  enum Result {
    kStarted,    // a program runs; its end is reported through the callback
    kHandedOff,  // a document or address went to the desktop; nothing to wait for
    kFailed,     // nothing started; error is the number to report
  };
  Result result = kFailed;
  int error = 0;  // 2 file not found, 5 access denied, ...
};

// How a started program ended. A program that was stopped ends as it was
// made to: usually crashed.
struct CommandEnd {
  int exitCode = 0;
  bool crashed = false;
};

// Starts the programs of a run. The platform implements it; tests give a
// scripted one. One program at a time.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  // Starts a step in the working directory. When it returns kStarted, ended
  // is called once, later, from the event loop, when the program has ended or
  // was stopped.
  virtual CommandStart Start(const RunStep& step, std::function<void(const CommandEnd&)> ended) = 0;
  virtual bool IsRunning() const = 0;
  // Asks the running program and everything it started to end, and makes
  // sure it does: returns at once, escalating later where it must.
  virtual void Stop() = 0;
};

// Makes runners for runs that go side by side, one runner for each.
using CommandRunnerFactory = std::function<std::unique_ptr<CommandRunner>()>;

}  // namespace velmoran
