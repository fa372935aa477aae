#include "core/table/RunQueue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TableTestSupport.h"
#include "core/table/RunSettings.h"

namespace velmoran {
namespace {

using testing::TableScratch;

// Ends one started program per Wait, oldest first, with the exit code chosen
// for its first argument; counts how many ran at once.
class FakeLauncher : public JobLauncher {
 public:
  Started Start(const RunCommand& command) override {
    if (command.program == "missing") return {-1, Notice{"File missing was not found.", kNoticeError, true}};
    started.push_back(command);
    running.push_back(next);
    maxRunning = std::max(maxRunning, static_cast<int>(running.size()));
    commands[next] = command;
    return {next++, std::nullopt};
  }
  std::vector<Ended> Wait(int) override {
    if (running.empty()) return {};
    const int id = running.front();
    running.erase(running.begin());
    const RunCommand& c = commands[id];
    const std::string key = c.arguments.empty() ? c.program : c.arguments.front();
    return {{id, exitCodes.count(key) ? exitCodes[key] : 0, false}};
  }
  void Stop(int id) override { stoppedIds.push_back(id); }

  std::vector<RunCommand> started;
  std::vector<int> running, stoppedIds;
  std::map<int, RunCommand> commands;
  std::map<std::string, int> exitCodes;
  int next = 1, maxRunning = 0;
};

TableRunPlan Plan(int runs, int simultaneous) {
  TableRunPlan plan;
  for (int r = 1; r <= runs; ++r) plan.runDecks.push_back("/no/such/dir/D" + std::to_string(r) + ".TMP");
  plan.engine = "/opt/engine/SOLVIK.exe";
  plan.simultaneous = simultaneous;
  return plan;
}

TEST(RunQueueTest, RunsEveryDeckWithAtMostNAtOnce) {
  FakeLauncher launcher;
  RunQueue queue(Plan(5, 2), launcher);
  std::vector<int> ended;
  queue.onRunEnded = [&](const RunStatus& s) { ended.push_back(s.run); };
  queue.RunAll(0);
  EXPECT_EQ(launcher.maxRunning, 2);
  ASSERT_EQ(launcher.started.size(), 5u);
  EXPECT_EQ(launcher.started[0].arguments, (std::vector<std::string>{"/no/such/dir/D1.TMP", "/N"}));
  EXPECT_EQ(launcher.started[0].program, "/opt/engine/SOLVIK.exe");
  EXPECT_EQ(ended, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(queue.Counts().done, 5);
  EXPECT_TRUE(queue.Finished());

  FakeLauncher one;
  TableRunPlan plan = Plan(3, 1);
  plan.formDeckOnly = true;
  RunQueue serial(plan, one);
  serial.RunAll(0);
  EXPECT_EQ(one.maxRunning, 1);
  EXPECT_EQ(one.started[2].arguments.back(), "/NZTX");
}

// The monitor's spin box: a raised count starts more runs at the next step,
// a lowered one lets the running ones finish.
TEST(RunQueueTest, TheNumberOfSimultaneousRunsChangesWhileTheQueueRuns) {
  FakeLauncher launcher;
  RunQueue queue(Plan(6, 1), launcher);
  queue.Step(-1);  // starts one; the fake ends it
  EXPECT_EQ(launcher.maxRunning, 1);
  queue.SetSimultaneous(3);
  queue.Step(-1);
  EXPECT_EQ(launcher.maxRunning, 3);
  queue.SetSimultaneous(0);  // below one means one
  EXPECT_EQ(queue.Simultaneous(), 1);
  queue.RunAll(0);
  EXPECT_EQ(queue.Counts().done, 6);
}

// The setting lives in the defaults file: every file written before it
// existed reads as one run at a time, and a stored count comes back.
TEST(RunQueueTest, SimultaneousRunsTravelWithTheDefaultsFile) {
  TableScratch scratch("settings");
  Settings settings = DefaultSettings("");
  EXPECT_EQ(SimultaneousRuns(settings.Paths), 1);
  SetSimultaneousRuns(settings.Paths, 2);
  ASSERT_FALSE(WriteDefaultsFile(scratch.File("VELMORAN.DFT"), settings));
  const DefaultsRead read = ReadDefaultsFrom(scratch.File("VELMORAN.DFT"));
  ASSERT_TRUE(read.settings);
  EXPECT_EQ(SimultaneousRuns(read.settings->Paths), 2);
  SetSimultaneousRuns(settings.Paths, 1000);
  EXPECT_EQ(SimultaneousRuns(settings.Paths), kMaxSimultaneousRuns);
}

TEST(RunQueueTest, BeforeAndAfterCommandsWrapEachRun) {
  FakeLauncher launcher;
  TableRunPlan plan = Plan(2, 1);
  plan.before = "prepare-data --fast";
  plan.after = "ls";  // four characters or fewer: not run
  RunQueue queue(plan, launcher);
  queue.RunAll(0);
  std::vector<std::string> programs;
  for (const auto& c : launcher.started) programs.push_back(c.program);
  EXPECT_EQ(programs, (std::vector<std::string>{"prepare-data", "/opt/engine/SOLVIK.exe", "prepare-data",
                                                "/opt/engine/SOLVIK.exe"}));
  EXPECT_EQ(launcher.started[0].arguments, std::vector<std::string>{"--fast"});
}

TEST(RunQueueTest, FailedRunsByExitCodeOrListingRunAgainAlone) {
  TableScratch dir("queue_fail");
  TableRunPlan plan = Plan(3, 2);
  for (int r = 1; r <= 3; ++r)
    plan.runDecks[static_cast<std::size_t>(r - 1)] = dir.File("D" + std::to_string(r) + ".TMP");
  std::ofstream(dir.File("D3.LST")) << "SOLVIK listing\n  *** ERROR line 4: unknown name X\n*** ERROR again\n";
  FakeLauncher launcher;
  launcher.exitCodes[plan.runDecks[0]] = 1;
  RunQueue queue(plan, launcher);
  queue.RunAll(0);
  const auto& runs = queue.Runs();
  EXPECT_EQ(runs[0].state, RunState::kFailed);
  EXPECT_EQ(runs[0].error, "the engine ended with exit code 1");
  EXPECT_EQ(runs[1].state, RunState::kDone);
  EXPECT_EQ(runs[2].state, RunState::kFailed);
  EXPECT_EQ(runs[2].error, "*** ERROR line 4: unknown name X");
  EXPECT_EQ(queue.Counts().failed, 2);

  launcher.exitCodes.clear();
  std::ofstream(dir.File("D3.LST")) << "clean\n";
  EXPECT_FALSE(queue.RunAgain(2));  // a run that went well stays as it is
  EXPECT_TRUE(queue.RunAgain(3));
  const std::size_t before = launcher.started.size();
  queue.RunAll(0);
  ASSERT_EQ(launcher.started.size(), before + 1);
  EXPECT_EQ(launcher.started.back().arguments.front(), plan.runDecks[2]);
  EXPECT_EQ(queue.Runs()[2].state, RunState::kDone);
  EXPECT_EQ(queue.Runs()[0].state, RunState::kFailed);
}

TEST(RunQueueTest, AnEngineThatCannotStartEndsTheQueue) {
  FakeLauncher launcher;
  TableRunPlan plan = Plan(4, 1);
  plan.engine = "missing";
  RunQueue queue(plan, launcher);
  queue.RunAll(0);
  ASSERT_TRUE(queue.notice());
  EXPECT_EQ(queue.notice()->text, "File missing was not found.");
  EXPECT_EQ(queue.Runs()[0].state, RunState::kFailed);
  EXPECT_EQ(queue.Counts().queued, 3);  // the later runs are not made
  EXPECT_TRUE(queue.Finished());
}

TEST(RunQueueTest, StopEndsRunningProgramsAndStartsNoMore) {
  FakeLauncher launcher;
  RunQueue queue(Plan(6, 2), launcher);
  queue.Step(0);  // two started, one of them ended
  queue.Stop();
  EXPECT_EQ(launcher.stoppedIds, std::vector<int>{2});  // the one still running
  queue.RunAll(0);
  EXPECT_EQ(launcher.started.size(), 2u);
  EXPECT_EQ(queue.Counts().done, 1);
  EXPECT_EQ(queue.Runs()[1].state, RunState::kStopped);
  EXPECT_EQ(queue.Counts().queued, 4);
  EXPECT_TRUE(queue.Stopped());
}

}  // namespace
}  // namespace velmoran
