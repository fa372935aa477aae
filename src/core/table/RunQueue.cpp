/*
 * Drives one RunSequence per run deck, with at most plan_.simultaneous running at once, each on
 * the CommandRunner of its own slot. Fill takes run indexes from the front of order_ and reuses a
 * free slot or makes a new one. StartRun wires the sequence's events back into runs_. When a
 * sequence finishes, RunFinished frees its slot, records the outcome through End and, while the
 * queue is live, calls Fill and ReportIfFinished again, so run ends drive all further progress.
 * Stop, RunAgain, Resume and SetSimultaneous only change order_, stopped_ or the limit, and then
 * refill.
 */
#include "core/table/RunQueue.h"

#include <algorithm>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/DeckFiles.h"

namespace velmoran {

namespace {
using Clock = std::chrono::steady_clock;
long MsBetween(Clock::time_point a, Clock::time_point b) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}

// Any step kind other than BEFORE and AFTER counts as the engine step.
RunState StateOf(RunStep::Kind kind) {
  switch (kind) {
    case RunStep::kBefore: return RunState::kBefore;
    case RunStep::kAfter: return RunState::kAfter;
    default: return RunState::kEngine;
  }
}
}  // namespace

// Only the deck differs between runs. The engine, the form face and the BEFORE and AFTER commands
// come from the table plan.
RunPlan PlanOfRun(const TableRunPlan& plan, const std::string& runDeck) {
  RunRequest request;
  request.deck = runDeck;
  request.engineExecutable = plan.engine;
  request.formDeckOnly = plan.formDeckOnly;
  request.beforeCommand = plan.before;
  request.afterCommand = plan.after;
  return PlanTableRun(request);
}

// With no listing, or one that cannot be read, the result is "", so that run's error comes only
// from its exit.
std::string FirstListingError(const std::string& runDeck) {
  const auto listing = FindCompanion(DeckBase(runDeck), ".LST");
  if (!listing) return {};
  const auto lines = ReadTextLines(*listing);
  if (!lines) return {};
  for (const std::string& line : *lines)
    if (line.find("*** ERROR") != std::string::npos) return TrimSpaces(line);
  return {};
}

RunQueue::RunQueue(TableRunPlan plan, CommandRunnerFactory makeRunner)
    : plan_(std::move(plan)), makeRunner_(std::move(makeRunner)) {
  // A count of zero or below becomes 1, so Fill can always start a run.
  plan_.simultaneous = std::max(plan_.simultaneous, 1);
  for (std::size_t i = 0; i < plan_.runDecks.size(); ++i) {
    RunStatus s;
    s.run = static_cast<int>(i) + 1;
    s.runDeck = plan_.runDecks[i];
    runs_.push_back(s);
    // order_ holds 0-based indexes, while RunStatus.run is 1-based: index i is run i + 1.
    order_.push_back(static_cast<int>(i));
  }
  runStart_.resize(runs_.size());
}

RunQueue::~RunQueue() {
  // A sequence that still runs stops its program as it goes; its runner must
  // still be there then.
  sequences_.clear();
  slots_.clear();
}

int RunQueue::Active() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.run >= 0; }));
}

void RunQueue::ReportIfFinished() {
  // live_ makes onFinished fire once per Start. With no run decks, it fires inside Start itself.
  if (!live_ || !Finished()) return;
  live_ = false;
  if (onFinished) onFinished();
}

void RunQueue::Start() {
  // start_ is set only on the first Start, so ElapsedMs keeps counting across later restarts.
  if (!started_) {
    started_ = true;
    start_ = Clock::now();
  }
  live_ = true;
  Fill();
  ReportIfFinished();
}

void RunQueue::Fill() {
  while (!stopped_ && !order_.empty() && Active() < plan_.simultaneous) {
    std::size_t slot = 0;
    while (slot < slots_.size() && slots_[slot].run >= 0) ++slot;
    if (slot == slots_.size()) slots_.push_back(Slot{makeRunner_()});
    const int index = order_.front();
    order_.erase(order_.begin());
    StartRun(index, slot);
  }
}

void RunQueue::StartRun(int index, std::size_t slot) {
  RunStatus& run = runs_[static_cast<std::size_t>(index)];
  // Clears what an earlier try left, so a run queued again starts clean.
  run.error.clear();
  run.exitCode = 0;
  runStart_[static_cast<std::size_t>(index)] = Clock::now();
  RunSequence::Events events;
  events.stepStarted = [this, index](const RunStep& step) {
    runs_[static_cast<std::size_t>(index)].state = StateOf(step.kind);
    peakRunning_ = std::max(peakRunning_, Active());
  };
  // The listing's error line comes first, then a crash, then a non-zero exit. Exit 3 with a clean
  // listing gives "the engine ended with exit code 3"; RunFinished then marks the run failed.
  events.engineEnded = [this, index](const std::string&, const CommandEnd& end) {
    RunStatus& ended = runs_[static_cast<std::size_t>(index)];
    ended.exitCode = end.exitCode;
    ended.error = FirstListingError(ended.runDeck);
    if (end.crashed && ended.error.empty()) ended.error = "the engine ended abnormally";
    if (!end.crashed && end.exitCode != 0 && ended.error.empty())
      ended.error = "the engine ended with exit code " + std::to_string(end.exitCode);
    // The AFTER command follows every engine run, a failed one too.
  };
  events.failed = [this, index](const Notice& notice) {
    // A command that cannot start ends the queue: no further run is started.
    notice_ = notice;
    runs_[static_cast<std::size_t>(index)].error = notice.text;
    // With order_ empty, Fill starts nothing more; runs already in other slots go on to their end.
    order_.clear();
  };
  events.finished = [this, slot](RunSequence::Outcome outcome) { RunFinished(slot, outcome); };
  auto sequence = std::make_unique<RunSequence>(*slots_[slot].runner, PlanOfRun(plan_, run.runDeck), std::move(events));
  RunSequence* started = sequence.get();
  sequences_.push_back(std::move(sequence));
  // The slot is marked busy before Start, so Active counts this run in stepStarted, and a sequence
  // that ends inside Start finds its slot filled in RunFinished.
  slots_[slot].run = index;
  slots_[slot].sequence = started;
  started->Start();
}

void RunQueue::RunFinished(std::size_t slot, RunSequence::Outcome outcome) {
  const int index = slots_[slot].run;
  // The slot is freed before End and Fill, so the next run can take it.
  slots_[slot].run = -1;
  slots_[slot].sequence = nullptr;
  RunStatus& run = runs_[static_cast<std::size_t>(index)];
  switch (outcome) {
    case RunSequence::Outcome::kCompleted: End(run, run.error.empty() ? RunState::kDone : RunState::kFailed); break;
    case RunSequence::Outcome::kFailed: End(run, RunState::kFailed); break;
    case RunSequence::Outcome::kCancelled: End(run, RunState::kStopped); break;
  }
  // A queue that is not live starts nothing from here.
  if (!live_) return;
  Fill();
  ReportIfFinished();
}

void RunQueue::End(RunStatus& run, RunState state) {
  run.state = state;
  // Failed and stopped runs add their time too, and that time feeds the average in RemainingMs.
  finishedTimeMs_ += MsBetween(runStart_[static_cast<std::size_t>(run.run - 1)], Clock::now());
  ++finishedRuns_;
  if (onRunEnded) onRunEnded(run);
}

void RunQueue::Stop() {
  stopped_ = true;
  // Runs left waiting stay kQueued but leave order_, which is how Resumable finds them. stopped_
  // is set first, so the Fill in RunFinished starts nothing while this loop walks slots_.
  order_.clear();
  // A sequence whose program has ended already finishes here and now.
  for (const Slot& slot : slots_)
    if (slot.sequence) slot.sequence->Cancel();
  ReportIfFinished();
}

bool RunQueue::RunAgain(int run) {
  if (run < 1 || run > static_cast<int>(runs_.size())) return false;
  RunStatus& s = runs_[static_cast<std::size_t>(run - 1)];
  if (s.state != RunState::kFailed && s.state != RunState::kStopped) return false;
  s.state = RunState::kQueued;
  s.error.clear();
  order_.push_back(run - 1);
  // A queue that has not been started keeps the run until Start.
  stopped_ = false;
  notice_.reset();
  if (live_) Fill();
  return true;
}

namespace {
// A run is resumable when Stop ended it, or when it is still queued but Stop took it out of
// order_.
bool Resumable(const RunStatus& run, const std::vector<int>& order) {
  if (run.state == RunState::kStopped) return true;
  return run.state == RunState::kQueued && std::find(order.begin(), order.end(), run.run - 1) == order.end();
}
}  // namespace

bool RunQueue::CanResume() const {
  return std::any_of(runs_.begin(), runs_.end(), [this](const RunStatus& run) { return Resumable(run, order_); });
}

bool RunQueue::Resume() {
  std::vector<int> resumed;
  for (RunStatus& run : runs_) {
    if (!Resumable(run, order_)) continue;
    run.state = RunState::kQueued;
    run.error.clear();
    resumed.push_back(run.run - 1);
  }
  if (resumed.empty()) return false;
  order_.insert(order_.end(), resumed.begin(), resumed.end());
  // Sorting restores run order across resumed indexes and those already waiting.
  std::sort(order_.begin(), order_.end());
  stopped_ = false;
  notice_.reset();
  if (live_) Fill();
  return true;
}

void RunQueue::SetSimultaneous(int runs) {
  // A lower limit stops nothing: Fill adds no run until Active falls below it, and the extra
  // runners stay.
  plan_.simultaneous = std::max(runs, 1);
  if (live_) Fill();
}

QueueCounts RunQueue::Counts() const {
  QueueCounts c;
  for (const RunStatus& s : runs_) {
    switch (s.state) {
      case RunState::kQueued: ++c.queued; break;
      case RunState::kDone: ++c.done; break;
      case RunState::kFailed:
      case RunState::kStopped: ++c.failed; break;
      // The BEFORE, engine and AFTER states count as running.
      default: ++c.running; break;
    }
  }
  return c;
}

bool RunQueue::Finished() const { return Active() == 0 && (order_.empty() || stopped_); }

long RunQueue::ElapsedMs() const { return started_ ? MsBetween(start_, Clock::now()) : 0; }

long RunQueue::RemainingMs() const {
  const QueueCounts c = Counts();
  if (finishedRuns_ == 0) return -1;  // not known yet
  const long perRun = finishedTimeMs_ / finishedRuns_;
  const int left = c.queued + c.running;
  const int lanes = std::max(1, std::min(plan_.simultaneous, left));
  // Example: 3 ended runs in 90000 ms give 30000 each. 5 runs left on 2 lanes give 30000 * 5 / 2 =
  // 75000. Running runs count as whole runs.
  return perRun * left / lanes;
}

}  // namespace velmoran
