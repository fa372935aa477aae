#include "core/table/RunQueue.h"

#include <algorithm>
#include <thread>

#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/run/RunPlan.h"
#include "core/shell/CommandLine.h"
#include "core/shell/DeckFiles.h"

namespace velmoran {

namespace {
using Clock = std::chrono::steady_clock;
long MsBetween(Clock::time_point a, Clock::time_point b) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(b - a).count());
}
}  // namespace

RunCommand EngineRunCommand(const TableRunPlan& plan, const std::string& runDeck) {
  RunCommand c;
  c.program = plan.engine;
  const std::string option = plan.formDeckOnly ? "/NZTX" : "/N";
  c.arguments = {runDeck, option};
  c.workingDirectory = plan.workingDirectory;
  c.text = plan.engine + " " + runDeck + " " + option;
  return c;
}

std::string FirstListingError(const std::string& runDeck) {
  const auto listing = FindCompanion(DeckBase(runDeck), ".LST");
  if (!listing) return {};
  const auto lines = ReadTextLines(*listing);
  if (!lines) return {};
  for (const std::string& line : *lines)
    if (line.find("*** ERROR") != std::string::npos) return TrimSpaces(line);
  return {};
}

RunQueue::RunQueue(TableRunPlan plan, JobLauncher& launcher) : plan_(std::move(plan)), launcher_(launcher) {
  plan_.simultaneous = std::max(plan_.simultaneous, 1);
  for (std::size_t i = 0; i < plan_.runDecks.size(); ++i) {
    RunStatus s;
    s.run = static_cast<int>(i) + 1;
    s.runDeck = plan_.runDecks[i];
    runs_.push_back(s);
    order_.push_back(static_cast<int>(i));
  }
  runStart_.resize(runs_.size());
}

std::optional<RunCommand> RunQueue::CommandLineCommand(const std::string& line) const {
  if (!IsRunCommand(line)) return std::nullopt;
  const SplitCommand split = SplitCommandLine(line, [](std::string_view path) { return FileFound(path); });
  RunCommand c;
  c.program = split.program;
  c.arguments = split.arguments;
  c.workingDirectory = plan_.workingDirectory;
  c.text = line;
  return c;
}

bool RunQueue::StartPhase(RunStatus& run, RunState phase) {
  std::optional<RunCommand> command;
  if (phase == RunState::kBefore) command = CommandLineCommand(plan_.before);
  if (phase == RunState::kEngine) command = EngineRunCommand(plan_, run.runDeck);
  if (phase == RunState::kAfter) command = CommandLineCommand(plan_.after);
  if (!command) return false;  // nothing to run in this phase
  run.state = phase;
  const JobLauncher::Started started = launcher_.Start(*command);
  if (started.id < 0) {
    // A command that cannot start ends the queue: no further run is started.
    notice_ = started.notice.value_or(Notice{"File " + command->text + " was not found.", kNoticeError, true});
    run.error = notice_->text;
    End(run, RunState::kFailed);
    order_.clear();
    return true;
  }
  jobs_.emplace_back(started.id, run.run - 1);
  peakRunning_ = std::max(peakRunning_, static_cast<int>(jobs_.size()));
  return true;
}

void RunQueue::End(RunStatus& run, RunState state) {
  run.state = state;
  finishedTimeMs_ += MsBetween(runStart_[static_cast<std::size_t>(run.run - 1)], Clock::now());
  ++finishedRuns_;
  if (onRunEnded) onRunEnded(run);
}

void RunQueue::Advance(RunStatus& run, const JobLauncher::Ended& ended) {
  if (stopped_) {
    if (run.state == RunState::kEngine || run.state == RunState::kBefore || run.state == RunState::kAfter)
      End(run, RunState::kStopped);
    return;
  }
  if (run.state == RunState::kBefore) {
    if (!StartPhase(run, RunState::kEngine)) End(run, RunState::kFailed);
    return;
  }
  if (run.state == RunState::kEngine) {
    run.exitCode = ended.exitCode;
    run.error = FirstListingError(run.runDeck);
    if (ended.crashed && run.error.empty()) run.error = "the engine ended abnormally";
    if (!ended.crashed && ended.exitCode != 0 && run.error.empty())
      run.error = "the engine ended with exit code " + std::to_string(ended.exitCode);
    // The AFTER command follows every engine run, a failed one too.
    if (!StartPhase(run, RunState::kAfter)) End(run, run.error.empty() ? RunState::kDone : RunState::kFailed);
    return;
  }
  if (run.state == RunState::kAfter) End(run, run.error.empty() ? RunState::kDone : RunState::kFailed);
}

bool RunQueue::Step(int timeoutMs) {
  if (!started_) {
    started_ = true;
    start_ = Clock::now();
  }
  while (!stopped_ && !order_.empty() && static_cast<int>(jobs_.size()) < plan_.simultaneous) {
    const int index = order_.front();
    order_.erase(order_.begin());
    RunStatus& run = runs_[static_cast<std::size_t>(index)];
    run.error.clear();
    run.exitCode = 0;
    runStart_[static_cast<std::size_t>(index)] = Clock::now();
    if (!StartPhase(run, RunState::kBefore)) StartPhase(run, RunState::kEngine);
  }
  if (jobs_.empty()) return !order_.empty() && !stopped_;
  for (const JobLauncher::Ended& ended : launcher_.Wait(timeoutMs)) {
    const auto job = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j.first == ended.id; });
    if (job == jobs_.end()) continue;
    const int index = job->second;
    jobs_.erase(job);
    Advance(runs_[static_cast<std::size_t>(index)], ended);
  }
  return !Finished();
}

void RunQueue::RunAll(int pollMs) {
  while (Step(pollMs)) {
  }
}

void RunQueue::Stop() {
  stopped_ = true;
  order_.clear();
  for (const auto& job : jobs_) launcher_.Stop(job.first);
}

bool RunQueue::RunAgain(int run) {
  if (run < 1 || run > static_cast<int>(runs_.size())) return false;
  RunStatus& s = runs_[static_cast<std::size_t>(run - 1)];
  if (s.state != RunState::kFailed && s.state != RunState::kStopped) return false;
  s.state = RunState::kQueued;
  s.error.clear();
  order_.push_back(run - 1);
  stopped_ = false;
  notice_.reset();
  return true;
}

QueueCounts RunQueue::Counts() const {
  QueueCounts c;
  for (const RunStatus& s : runs_) {
    switch (s.state) {
      case RunState::kQueued: ++c.queued; break;
      case RunState::kDone: ++c.done; break;
      case RunState::kFailed:
      case RunState::kStopped: ++c.failed; break;
      default: ++c.running; break;
    }
  }
  return c;
}

bool RunQueue::Finished() const { return jobs_.empty() && (order_.empty() || stopped_); }

long RunQueue::ElapsedMs() const { return started_ ? MsBetween(start_, Clock::now()) : 0; }

long RunQueue::RemainingMs() const {
  const QueueCounts c = Counts();
  if (finishedRuns_ == 0) return -1;  // not known yet
  const long perRun = finishedTimeMs_ / finishedRuns_;
  const int left = c.queued + c.running;
  const int lanes = std::max(1, std::min(plan_.simultaneous, left));
  return perRun * left / lanes;
}

}  // namespace velmoran
