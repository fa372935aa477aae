/*
 * Runs a plan's steps one at a time through the runner. StartStep starts the next step and returns
 * while it runs; the runner's callback then calls StepEnded, which reports an engine's end and
 * starts the following step. Handed-off steps have nothing to wait for, so StartStep loops past
 * them. self_ holds a pointer that the destructor clears, so late callbacks, and handlers that
 * destroy the sequence, are noticed.
 */
#include "core/run/RunSequence.h"

#include "core/run/RunMessages.h"

namespace velmoran {

RunSequence::RunSequence(CommandRunner& runner, RunPlan plan, Events events)
    : runner_(runner),
      plan_(std::move(plan)),
      events_(std::move(events)),
      self_(std::make_shared<RunSequence*>(this)) {}

RunSequence::~RunSequence() {
  *self_ = nullptr;
  if (active_ && runner_.IsRunning()) runner_.Stop();
}

const RunStep* RunSequence::CurrentStep() const {
  // next_ has already moved past the running step, so that step is at next_ - 1.
  return active_ && next_ > 0 && next_ <= plan_.steps.size() ? &plan_.steps[next_ - 1] : nullptr;
}

void RunSequence::Start() {
  if (active_) return;
  active_ = true;
  cancelled_ = false;
  next_ = 0;
  StartStep();
}

void RunSequence::Cancel() {
  if (!active_) return;
  cancelled_ = true;
  if (runner_.IsRunning()) {
    runner_.Stop();  // the step's end finishes the run
  } else {
    Finish(Outcome::kCancelled);
  }
}

void RunSequence::StartStep() {
  while (next_ < plan_.steps.size()) {
    const RunStep& step = plan_.steps[next_++];
    std::weak_ptr<RunSequence*> weak = self_;
    const CommandStart start = runner_.Start(step, [weak](const CommandEnd& end) {
      // The callback holds only a weak reference, which fails to lock once the sequence and its
      // self_ are gone.
      if (const auto self = weak.lock(); self && *self) (*self)->StepEnded(end);
    });
    if (start.result == CommandStart::kFailed) {
      if (events_.failed) events_.failed(StartFailedNotice(step.commandLine, start.error));
      Finish(Outcome::kFailed);
      return;
    }
    // This local copy keeps the pointer cell alive through the handler, so *alive reads nullptr
    // when the handler destroyed the sequence.
    const std::shared_ptr<RunSequence*> alive = self_;
    if (events_.stepStarted) {
      events_.stepStarted(step);
      if (!*alive || !active_) return;  // the handler ended the run
    }
    if (start.result == CommandStart::kStarted) return;  // StepEnded goes on
    // Handed to the desktop: nothing to wait for.
    if (step.kind == RunStep::kEngine && events_.engineEnded) {
      events_.engineEnded(plan_.deck, CommandEnd{});
      if (!*alive || !active_) return;
    }
  }
  Finish(Outcome::kCompleted);
}

void RunSequence::StepEnded(const CommandEnd& end) {
  if (!active_) return;
  if (cancelled_) {
    // A cancelled step's end finishes the run without reporting an engine end.
    Finish(Outcome::kCancelled);
    return;
  }
  const RunStep& ended = plan_.steps[next_ - 1];
  if (ended.kind == RunStep::kEngine && events_.engineEnded) {
    const std::shared_ptr<RunSequence*> alive = self_;
    events_.engineEnded(plan_.deck, end);
    if (!*alive || !active_) return;  // the handler ended the run
  }
  StartStep();
}

void RunSequence::Finish(Outcome outcome) {
  if (!active_) return;
  active_ = false;
  if (events_.finished) events_.finished(outcome);
}

}  // namespace velmoran
