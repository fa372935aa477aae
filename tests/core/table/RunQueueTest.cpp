#include "core/table/RunQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "TableTestSupport.h"
#include "core/table/RunSettings.h"

namespace velmoran {
namespace {

using testing::TableScratch;

// The programs of every runner the queue made, in the order they started.
// The test ends them oldest first, each with the exit code chosen for its
// first argument (the engine's run deck) or its command line; a program
// named "missing", or one whose key is in missing, does not start.
class Programs {
 public:
  class Runner : public CommandRunner {
   public:
    explicit Runner(Programs& programs) : programs_(programs) {}
    CommandStart Start(const RunStep& step, std::function<void(const CommandEnd&)> ended) override {
      if (step.program == "missing" || programs_.missing.count(Key(step)) > 0)
        return CommandStart{CommandStart::kFailed, 2};
      running_ = true;
      programs_.started.push_back(step);
      programs_.running.push_back({this, step, std::move(ended)});
      programs_.maxRunning = std::max(programs_.maxRunning, static_cast<int>(programs_.running.size()));
      return CommandStart{CommandStart::kStarted};
    }
    bool IsRunning() const override { return running_; }
    // The program ends when the test ends it, as a stopped one does later.
    void Stop() override {
      for (const Running& r : programs_.running)
        if (r.runner == this) programs_.stopped.push_back(r.step.commandLine);
    }

   private:
    friend class Programs;
    Programs& programs_;
    bool running_ = false;
  };

  static std::string Key(const RunStep& step) {
    return step.arguments.empty() ? step.commandLine : step.arguments.front();
  }

  CommandRunnerFactory Factory() {
    return [this] { return std::make_unique<Runner>(*this); };
  }

  // Ends the oldest running program; false when none runs.
  bool EndOldest() {
    if (running.empty()) return false;
    Running oldest = std::move(running.front());
    running.erase(running.begin());
    oldest.runner->running_ = false;
    const std::string key = Key(oldest.step);
    oldest.ended(CommandEnd{exitCodes.count(key) ? exitCodes[key] : 0, crashes.count(key) > 0});
    return true;
  }

  // Starts the queue and ends programs until it is over.
  void RunAll(RunQueue& queue) {
    queue.Start();
    while (!queue.Finished() && EndOldest()) {
    }
  }

  struct Running {
    Runner* runner;
    RunStep step;
    std::function<void(const CommandEnd&)> ended;
  };
  std::vector<RunStep> started;
  std::vector<Running> running;
  std::vector<std::string> stopped;
  std::map<std::string, int> exitCodes;
  std::set<std::string> crashes, missing;
  int maxRunning = 0;
};

TableRunPlan Plan(int runs, int simultaneous) {
  TableRunPlan plan;
  for (int r = 1; r <= runs; ++r) plan.runDecks.push_back("/no/such/dir/D" + std::to_string(r) + ".TMP");
  plan.engine = "/opt/engine/SOLVIK.exe";
  plan.simultaneous = simultaneous;
  return plan;
}

TEST(RunQueueTest, RunsEveryDeckWithAtMostNAtOnce) {
  Programs programs;
  RunQueue queue(Plan(5, 2), programs.Factory());
  std::vector<int> ended;
  queue.onRunEnded = [&](const RunStatus& s) { ended.push_back(s.run); };
  int finished = 0;
  queue.onFinished = [&] { ++finished; };
  programs.RunAll(queue);
  EXPECT_EQ(programs.maxRunning, 2);
  EXPECT_EQ(queue.PeakRunning(), 2);
  ASSERT_EQ(programs.started.size(), 5u);
  EXPECT_EQ(programs.started[0].commandLine, "/opt/engine/SOLVIK.exe /no/such/dir/D1.TMP /N");
  // The run deck goes to the engine as it is, blanks and all.
  EXPECT_EQ(programs.started[0].arguments, (std::vector<std::string>{"/no/such/dir/D1.TMP", "/N"}));
  EXPECT_EQ(programs.started[0].program, "/opt/engine/SOLVIK.exe");
  EXPECT_EQ(ended, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(queue.Counts().done, 5);
  EXPECT_TRUE(queue.Finished());
  EXPECT_EQ(finished, 1);

  Programs one;
  TableRunPlan plan = Plan(3, 1);
  plan.formDeckOnly = true;
  plan.runDecks[2] = "/my studies/D 3.TMP";
  RunQueue serial(plan, one.Factory());
  one.RunAll(serial);
  EXPECT_EQ(one.maxRunning, 1);
  EXPECT_EQ(one.started[2].commandLine, "/opt/engine/SOLVIK.exe /my studies/D 3.TMP /NZTX");
  EXPECT_EQ(one.started[2].arguments, (std::vector<std::string>{"/my studies/D 3.TMP", "/NZTX"}));
}

// The monitor's spin box: a raised count starts more runs at once, a lowered
// one lets the running ones finish.
TEST(RunQueueTest, TheNumberOfSimultaneousRunsChangesWhileTheQueueRuns) {
  Programs programs;
  RunQueue queue(Plan(6, 1), programs.Factory());
  queue.Start();
  EXPECT_EQ(programs.running.size(), 1u);
  programs.EndOldest();  // the next run starts as this one ends
  EXPECT_EQ(programs.running.size(), 1u);
  EXPECT_EQ(programs.maxRunning, 1);
  queue.SetSimultaneous(3);
  EXPECT_EQ(programs.running.size(), 3u);
  EXPECT_EQ(programs.maxRunning, 3);
  queue.SetSimultaneous(0);  // below one means one
  EXPECT_EQ(queue.Simultaneous(), 1);
  programs.EndOldest();
  EXPECT_EQ(programs.running.size(), 2u);  // no new run while three still go
  programs.RunAll(queue);
  EXPECT_EQ(queue.Counts().done, 6);
  EXPECT_EQ(programs.maxRunning, 3);
}

// The setting: settings that never stored it mean one run at a time; a
// stored count comes back within its range.
TEST(RunQueueTest, SimultaneousRunsSetting) {
  Settings settings = DefaultSettings("");
  EXPECT_EQ(SimultaneousRuns(settings.Paths), 1);
  SetSimultaneousRuns(settings.Paths, 2);
  EXPECT_EQ(SimultaneousRuns(settings.Paths), 2);
  SetSimultaneousRuns(settings.Paths, 1000);
  EXPECT_EQ(SimultaneousRuns(settings.Paths), kMaxSimultaneousRuns);
  SetSimultaneousRuns(settings.Paths, -3);
  EXPECT_EQ(SimultaneousRuns(settings.Paths), 1);
}

TEST(RunQueueTest, BeforeAndAfterCommandsWrapEachRun) {
  Programs programs;
  TableRunPlan plan = Plan(2, 1);
  plan.before = "prepare-data --fast";
  plan.after = "ls";  // four characters or fewer: not run
  RunQueue queue(plan, programs.Factory());
  programs.RunAll(queue);
  std::vector<std::string> lines;
  for (const RunStep& step : programs.started) lines.push_back(step.commandLine);
  EXPECT_EQ(lines, (std::vector<std::string>{"prepare-data --fast", "/opt/engine/SOLVIK.exe /no/such/dir/D1.TMP /N",
                                             "prepare-data --fast", "/opt/engine/SOLVIK.exe /no/such/dir/D2.TMP /N"}));
  // A command line is split by the runner, as Calculate's are.
  EXPECT_TRUE(programs.started[0].program.empty());
}

// A table run and Calculate are one run sequence over one kind of plan: the
// same BEFORE and AFTER rule, the same step kinds in the same order; only the
// engine's command differs (the run deck as it is and " /N").
TEST(RunQueueTest, ATableRunIsTheRunPlanCalculateMakes) {
  struct Case {
    const char* what;
    std::string before, after;
  };
  const Case cases[] = {
      {"both commands", "prepare-data --fast", "post.sh b"},
      {"four characters are no command", "abcd", "    "},
      {"five are one", "abcde", "ls -l"},
      {"neither", "", ""},
  };
  for (const Case& c : cases) {
    Programs programs;
    TableRunPlan plan = Plan(1, 1);
    plan.before = c.before;
    plan.after = c.after;
    RunQueue queue(plan, programs.Factory());
    programs.RunAll(queue);

    RunRequest calculate;
    calculate.deck = plan.runDecks[0];
    calculate.engineExecutable = plan.engine;
    calculate.beforeCommand = c.before;
    calculate.afterCommand = c.after;
    const RunPlan calculated = PlanEngineRun(calculate);
    ASSERT_EQ(programs.started.size(), calculated.steps.size()) << c.what;
    EXPECT_EQ(PlanOfRun(plan, plan.runDecks[0]).steps, programs.started) << c.what;
    for (std::size_t i = 0; i < calculated.steps.size(); ++i) {
      const RunStep& table = programs.started[i];
      const RunStep& calc = calculated.steps[i];
      EXPECT_EQ(table.kind, calc.kind) << c.what;
      if (calc.kind == RunStep::kEngine) {
        EXPECT_EQ(calc.commandLine, "/opt/engine/SOLVIK.exe \"/no/such/dir/D1.TMP\"") << c.what;
        EXPECT_EQ(table.commandLine, "/opt/engine/SOLVIK.exe /no/such/dir/D1.TMP /N") << c.what;
      } else {
        EXPECT_EQ(table, calc) << c.what;
      }
    }
    EXPECT_EQ(queue.Counts().done, 1) << c.what;
  }
}

TEST(RunQueueTest, FailedRunsByExitCodeOrListingRunAgainAlone) {
  TableScratch dir("queue_fail");
  TableRunPlan plan = Plan(4, 2);
  for (int r = 1; r <= 4; ++r)
    plan.runDecks[static_cast<std::size_t>(r - 1)] = dir.File("D" + std::to_string(r) + ".TMP");
  std::ofstream(dir.File("D3.LST")) << "SOLVIK listing\n  *** ERROR line 4: unknown name X\n*** ERROR again\n";
  plan.after = "collect-results";
  Programs programs;
  programs.exitCodes[plan.runDecks[0]] = 1;
  programs.crashes.insert(plan.runDecks[3]);
  RunQueue queue(plan, programs.Factory());
  programs.RunAll(queue);
  const auto& runs = queue.Runs();
  EXPECT_EQ(runs[0].state, RunState::kFailed);
  EXPECT_EQ(runs[0].exitCode, 1);
  EXPECT_EQ(runs[0].error, "the engine ended with exit code 1");
  EXPECT_EQ(runs[1].state, RunState::kDone);
  EXPECT_EQ(runs[2].state, RunState::kFailed);
  EXPECT_EQ(runs[2].error, "*** ERROR line 4: unknown name X");
  EXPECT_EQ(runs[3].state, RunState::kFailed);
  EXPECT_EQ(runs[3].error, "the engine ended abnormally");
  EXPECT_EQ(queue.Counts().failed, 3);
  // The AFTER command follows every engine run, a failed one too.
  EXPECT_EQ(std::count_if(programs.started.begin(), programs.started.end(),
                          [](const RunStep& s) { return s.kind == RunStep::kAfter; }),
            4);

  programs.exitCodes.clear();
  programs.crashes.clear();
  std::ofstream(dir.File("D3.LST")) << "clean\n";
  EXPECT_FALSE(queue.RunAgain(2));  // a run that went well stays as it is
  EXPECT_TRUE(queue.RunAgain(3));
  const std::size_t before = programs.started.size();
  programs.RunAll(queue);
  ASSERT_EQ(programs.started.size(), before + 2);  // the engine and the AFTER command
  EXPECT_EQ(programs.started[before].arguments.front(), plan.runDecks[2]);
  EXPECT_EQ(queue.Runs()[2].state, RunState::kDone);
  EXPECT_EQ(queue.Runs()[0].state, RunState::kFailed);
}

TEST(RunQueueTest, AnEngineThatCannotStartEndsTheQueue) {
  Programs programs;
  TableRunPlan plan = Plan(4, 1);
  plan.engine = "missing";
  RunQueue queue(plan, programs.Factory());
  bool finished = false;
  queue.onFinished = [&] { finished = true; };
  queue.Start();
  EXPECT_TRUE(finished);  // nothing to wait for
  ASSERT_TRUE(queue.notice());
  EXPECT_EQ(queue.notice()->text, "File missing /no/such/dir/D1.TMP /N was not found.");
  EXPECT_EQ(queue.Runs()[0].state, RunState::kFailed);
  EXPECT_EQ(queue.Runs()[0].error, queue.notice()->text);
  EXPECT_EQ(queue.Counts().queued, 3);  // the later runs are not made
  EXPECT_TRUE(queue.Finished());
  EXPECT_EQ(queue.PeakRunning(), 0);
}

// A run whose engine cannot start while another run goes: no further run
// starts, the running one finishes, and the queue ends with the notice.
TEST(RunQueueTest, ACommandThatCannotStartLetsTheRunningOnesFinish) {
  Programs programs;
  const TableRunPlan plan = Plan(5, 2);
  programs.missing.insert(plan.runDecks[2]);
  RunQueue queue(plan, programs.Factory());
  bool finished = false;
  queue.onFinished = [&] { finished = true; };
  queue.Start();
  ASSERT_EQ(programs.running.size(), 2u);
  programs.EndOldest();  // run 1 ends; run 3 cannot start
  ASSERT_TRUE(queue.notice());
  EXPECT_EQ(queue.notice()->text, "File /opt/engine/SOLVIK.exe /no/such/dir/D3.TMP /N was not found.");
  EXPECT_EQ(programs.running.size(), 1u);
  EXPECT_FALSE(finished);
  programs.EndOldest();
  EXPECT_TRUE(finished);
  const QueueCounts counts = queue.Counts();
  EXPECT_EQ(counts.done, 2);
  EXPECT_EQ(counts.failed, 1);
  EXPECT_EQ(counts.queued, 2);
}

TEST(RunQueueTest, StopEndsRunningProgramsAndStartsNoMore) {
  Programs programs;
  RunQueue queue(Plan(6, 2), programs.Factory());
  bool finished = false;
  queue.onFinished = [&] { finished = true; };
  queue.Start();
  programs.EndOldest();  // run 1 ends, run 3 takes its place
  queue.Stop();
  std::sort(programs.stopped.begin(), programs.stopped.end());
  EXPECT_EQ(programs.stopped, (std::vector<std::string>{"/opt/engine/SOLVIK.exe /no/such/dir/D2.TMP /N",
                                                        "/opt/engine/SOLVIK.exe /no/such/dir/D3.TMP /N"}));
  EXPECT_FALSE(finished);  // until the stopped programs have ended
  EXPECT_FALSE(queue.Finished());
  programs.RunAll(queue);
  EXPECT_TRUE(finished);
  EXPECT_EQ(programs.started.size(), 3u);
  EXPECT_EQ(queue.Counts().done, 1);
  EXPECT_EQ(queue.Runs()[1].state, RunState::kStopped);
  EXPECT_EQ(queue.Runs()[2].state, RunState::kStopped);
  EXPECT_EQ(queue.Counts().queued, 3);
  EXPECT_TRUE(queue.Stopped());

  // A stopped run runs again alone.
  EXPECT_TRUE(queue.RunAgain(2));
  programs.RunAll(queue);
  EXPECT_EQ(programs.started.size(), 4u);
  EXPECT_EQ(queue.Runs()[1].state, RunState::kDone);
  EXPECT_EQ(queue.Counts().queued, 3);

  // Resume takes up the run Stop ended and those it kept from starting, in
  // run order; the runs that went well are not run again.
  EXPECT_TRUE(queue.CanResume());
  EXPECT_TRUE(queue.Resume());
  programs.RunAll(queue);
  ASSERT_EQ(programs.started.size(), 8u);
  for (std::size_t i = 4; i < 8; ++i)
    EXPECT_EQ(programs.started[i].arguments.front(), "/no/such/dir/D" + std::to_string(i - 1) + ".TMP");
  EXPECT_EQ(queue.Counts().done, 6);
  EXPECT_FALSE(queue.CanResume());
  EXPECT_FALSE(queue.Resume());
  EXPECT_FALSE(queue.Stopped());
}

TEST(RunQueueTest, AFailedRunIsNotResumedAndAQueueNotStoppedHasNothingToResume) {
  Programs programs;
  RunQueue queue(Plan(3, 1), programs.Factory());
  programs.exitCodes["/no/such/dir/D2.TMP"] = 4;
  EXPECT_FALSE(queue.CanResume());  // not started: every run is on its way
  programs.RunAll(queue);
  EXPECT_EQ(queue.Runs()[1].state, RunState::kFailed);
  EXPECT_FALSE(queue.CanResume());
  EXPECT_FALSE(queue.Resume());
}

}  // namespace
}  // namespace velmoran
