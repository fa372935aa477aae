/*
 * Tests PlanEngineRun, which turns a RunRequest into an ordered list of steps, and RunSequence,
 * which runs such a plan one step at a time through a CommandRunner and reports through its Events
 * handlers. ScriptedRunner records each step it starts and holds the end callback of the running
 * one until the test calls End, so the test decides when each program ends. Steps can also be made
 * to fail at start or to be handed off, in which case they are not waited for. The tests check the
 * order of the steps and of the events, cancellation, handlers that act on the run, and destroying
 * a sequence while it runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/run/RunPlan.h"
#include "core/run/RunSequence.h"

using namespace velmoran;

namespace {

// A runner whose programs end when the test says so. Lines listed in
// failures do not start (with their error number); lines in handedOff go to
// the desktop.
class ScriptedRunner : public CommandRunner {
 public:
  std::vector<std::string> started;
  std::vector<std::pair<std::string, int>> failures;
  std::vector<std::string> handedOff;
  int stops = 0;

  // The failure list is checked before the handed-off list. Only steps that actually start are
  // recorded and have their end callback stored, so at most one program runs at a time.
  CommandStart Start(const RunStep& step, std::function<void(const CommandEnd&)> ended) override {
    const std::string& commandLine = step.commandLine;
    for (const auto& [line, error] : failures)
      if (line == commandLine) return CommandStart{CommandStart::kFailed, error};
    for (const auto& line : handedOff)
      if (line == commandLine) return CommandStart{CommandStart::kHandedOff};
    started.push_back(commandLine);
    ended_ = std::move(ended);
    return CommandStart{CommandStart::kStarted};
  }
  // A program counts as running while an end callback is held.
  bool IsRunning() const override { return static_cast<bool>(ended_); }
  // Only counts the request; the program ends when the test calls End, so the tests can observe a
  // run that is still waiting after Stop.
  void Stop() override { ++stops; }

  // The running program ends (or the stop took effect).
  void End(CommandEnd end = {}) {
    // The callback is taken out and cleared before it is called. Calling it may start the next
    // step, whose Start stores a new callback in ended_, and clearing afterwards would erase that
    // new callback.
    auto ended = std::move(ended_);
    ended_ = nullptr;
    if (ended) ended(end);
  }

 private:
  std::function<void(const CommandEnd&)> ended_;
};

struct Log {
  std::vector<std::string> events;
  // Records the notice, engine-end and outcome events as text; the last handler is left empty.
  RunSequence::Events Events() {
    return {[this](const Notice& n) { events.push_back("failed: " + n.text); },
            [this](const std::string& deck, const CommandEnd&) { events.push_back("engine ended: " + deck); },
            [this](RunSequence::Outcome o) {
              events.push_back(o == RunSequence::Outcome::kCompleted ? "completed"
                               : o == RunSequence::Outcome::kFailed  ? "failed"
                                                                     : "cancelled");
            },
            {}};
  }
};

// A before-step, the engine and an after-step. The deck path is the text the engine-ended event
// reports.
RunPlan ThreeSteps() {
  return RunPlan{
      "/d/run.dck",
      {{RunStep::kBefore, "prep.sh a"}, {RunStep::kEngine, "SOLVIK \"/d/run.dck\""}, {RunStep::kAfter, "post.sh b"}}};
}

}  // namespace

// Fills in only the fields the planning cases vary; the rest keep their defaults.
static RunRequest Request(std::string deck, std::string engine, bool formOnly = false, std::string before = {},
                          std::string after = {}, std::string building = {}, std::string programDir = {}) {
  RunRequest r;
  r.deck = std::move(deck);
  r.engineExecutable = std::move(engine);
  r.formDeckOnly = formOnly;
  r.beforeCommand = std::move(before);
  r.afterCommand = std::move(after);
  r.buildingFile = std::move(building);
  r.programDir = std::move(programDir);
  return r;
}

TEST(PlanEngineRun, StepsInOrderAndShortCommandsLeftOut) {
  // Created so that the case where the building description exists finds a real file; it is
  // removed at the end of the test.
  const std::string building = (std::filesystem::temp_directory_path() / "velmoran_plan_building.zeb").string();
  std::ofstream(building) << "x";
  struct Case {
    const char* what;
    RunRequest request;
    std::vector<RunStep> steps;
  };
  // The engine command quotes the deck, and the form-only request adds " /ZTX". Commands of four
  // characters or fewer, blanks included, are left out: "abcd" and "    " are dropped while
  // "prep.sh" is kept. The building step is programDir + "/ZEB.exe " + the path, without quotes.
  const Case cases[] = {
      {"engine alone", Request("/d/a.dck", "/e/SOLVIK.exe"), {{RunStep::kEngine, "/e/SOLVIK.exe \"/d/a.dck\""}}},
      {"the form-only face adds its switch",
       Request("/d/a.dck", "/e/SOLVIK.exe", true),
       {{RunStep::kEngine, "/e/SOLVIK.exe \"/d/a.dck\" /ZTX"}}},
      {"before and after around the engine",
       Request("a.dck", "S", false, "prep.sh", "post.sh"),
       {{RunStep::kBefore, "prep.sh"}, {RunStep::kEngine, "S \"a.dck\""}, {RunStep::kAfter, "post.sh"}}},
      {"four characters are no command",
       Request("a.dck", "S", false, "abcd", "    "),
       {{RunStep::kEngine, "S \"a.dck\""}}},
      {"a building description that exists is converted first",
       Request("a.dck", "S", false, "", "", building, "/p"),
       {{RunStep::kBuilding, "/p/ZEB.exe " + building}, {RunStep::kEngine, "S \"a.dck\""}}},
      {"a missing building description is left alone",
       Request("a.dck", "S", false, "", "", building + ".gone", "/p"),
       {{RunStep::kEngine, "S \"a.dck\""}}},
  };
  for (const Case& c : cases) {
    const RunPlan plan = PlanEngineRun(c.request);
    EXPECT_EQ(plan.deck, c.request.deck) << c.what;
    EXPECT_EQ(plan.steps, c.steps) << c.what;
  }
  std::remove(building.c_str());
}

TEST(RunSequence, RunsEachStepAfterTheOneBeforeEnded) {
  ScriptedRunner runner;
  Log log;
  RunSequence run(runner, ThreeSteps(), log.Events());
  // Start launches only the first step; each later step waits for the end of the one before it.
  run.Start();
  EXPECT_EQ(runner.started, (std::vector<std::string>{"prep.sh a"}));
  ASSERT_TRUE(run.CurrentStep());
  EXPECT_EQ(run.CurrentStep()->kind, RunStep::kBefore);
  runner.End();
  EXPECT_EQ(runner.started.back(), "SOLVIK \"/d/run.dck\"");
  EXPECT_TRUE(log.events.empty());
  // The end of the engine step is reported before the after-step starts.
  runner.End();
  // The deck's files are looked up before the after-command runs.
  EXPECT_EQ(log.events, (std::vector<std::string>{"engine ended: /d/run.dck"}));
  EXPECT_EQ(runner.started.back(), "post.sh b");
  EXPECT_TRUE(run.IsActive());
  // The end of the last step completes the run and makes it inactive.
  runner.End();
  EXPECT_EQ(log.events, (std::vector<std::string>{"engine ended: /d/run.dck", "completed"}));
  EXPECT_FALSE(run.IsActive());
  EXPECT_EQ(runner.stops, 0);
}

TEST(RunSequence, AStepThatCannotStartEndsTheRunWithItsNotice) {
  // Error 2 gives a "was not found" notice, while any other number is quoted in an "Error N
  // encountered" notice.
  for (const int error : {2, 5}) {
    ScriptedRunner runner;
    runner.failures = {{"SOLVIK \"/d/run.dck\"", error}};
    Log log;
    RunSequence run(runner, ThreeSteps(), log.Events());
    run.Start();
    // Ending the before-step tries to start the engine, which fails. The notice is reported, then
    // the run fails, and the after-step never runs.
    runner.End();
    const std::string notice = error == 2 ? "File SOLVIK \"/d/run.dck\" was not found."
                                          : "Error 5 encountered while trying to call SOLVIK \"/d/run.dck\"";
    EXPECT_EQ(log.events, (std::vector<std::string>{"failed: " + notice, "failed"}));
    EXPECT_EQ(runner.started, (std::vector<std::string>{"prep.sh a"}));  // the after-command never ran
    EXPECT_FALSE(run.IsActive());
  }
}

TEST(RunSequence, AStepHandedToTheDesktopIsNotWaitedFor) {
  ScriptedRunner runner;
  runner.handedOff = {"prep.sh a", "SOLVIK \"/d/run.dck\""};
  Log log;
  RunSequence run(runner, ThreeSteps(), log.Events());
  // Handed-off steps are passed over at once, so Start reaches the after-step itself. The
  // engine-ended event is still reported for a handed-off engine.
  run.Start();
  EXPECT_EQ(runner.started, (std::vector<std::string>{"post.sh b"}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"engine ended: /d/run.dck"}));
  runner.End();
  EXPECT_EQ(log.events.back(), "completed");
}

TEST(RunSequence, CancelStopsTheProgramAndSkipsTheRest) {
  ScriptedRunner runner;
  Log log;
  RunSequence run(runner, ThreeSteps(), log.Events());
  run.Start();
  runner.End();  // the engine is running now
  // Cancel asks the runner to stop, but the run stays active until the program's end arrives.
  run.Cancel();
  EXPECT_EQ(runner.stops, 1);
  EXPECT_TRUE(run.IsActive());  // until the program has really ended
  runner.End();
  // A cancelled engine reports no engine-ended event, and the after-step is not started.
  EXPECT_EQ(log.events, (std::vector<std::string>{"cancelled"}));  // no file lookup for a stopped engine
  EXPECT_EQ(runner.started.size(), 2u);
  run.Cancel();  // over already: nothing happens
  EXPECT_EQ(runner.stops, 1);
}

TEST(RunSequence, AnEngineHandlerMayEndTheRun) {
  ScriptedRunner runner;
  // Held through a pointer so the handler can reach the sequence, which is built after the
  // handlers.
  std::unique_ptr<RunSequence> run;
  std::vector<std::string> events;
  RunSequence::Events handlers;
  // Cancels from inside the engine-ended callback, while the sequence is handling the engine's
  // end.
  handlers.engineEnded = [&](const std::string&, const CommandEnd&) { run->Cancel(); };
  handlers.finished = [&](RunSequence::Outcome o) {
    events.push_back(o == RunSequence::Outcome::kCancelled ? "cancelled" : "other");
  };
  run = std::make_unique<RunSequence>(runner, ThreeSteps(), handlers);
  run->Start();
  runner.End();
  runner.End();
  EXPECT_EQ(events, (std::vector<std::string>{"cancelled"}));
  EXPECT_EQ(runner.started.size(), 2u);  // the after-command was not started
}

TEST(RunSequence, GoingAwayDuringARunStopsItAndLaterEndsAreDropped) {
  ScriptedRunner runner;
  Log log;
  auto run = std::make_unique<RunSequence>(runner, ThreeSteps(), log.Events());
  run->Start();
  // Destroying the sequence while a step runs stops that program once.
  run.reset();
  EXPECT_EQ(runner.stops, 1);
  // The end callback still held by the runner must not reach the destroyed sequence.
  runner.End();  // reaches no sequence
  EXPECT_TRUE(log.events.empty());
}

// The queue of a table judges a run by how its engine ended: the exit code
// and a crash reach the handler, and each started step is announced.
TEST(RunSequence, TheEngineEndReachesTheHandler) {
  // An ordinary end with exit code 3, and a crash with exit code 0.
  for (const CommandEnd sent : {CommandEnd{3, false}, CommandEnd{0, true}}) {
    ScriptedRunner runner;
    std::vector<RunStep::Kind> started;
    // The -1 shows whether the handler has been called at all.
    CommandEnd heard{-1, false};
    RunSequence::Events events;
    events.engineEnded = [&](const std::string&, const CommandEnd& end) { heard = end; };
    events.stepStarted = [&](const RunStep& step) { started.push_back(step.kind); };
    RunSequence run(runner, ThreeSteps(), events);
    run.Start();
    // Ending the before-step with code 7 must not reach the engine handler.
    runner.End({7, false});  // the before-command's end is not the run's
    EXPECT_EQ(heard.exitCode, -1);
    runner.End(sent);
    EXPECT_EQ(heard.exitCode, sent.exitCode);
    EXPECT_EQ(heard.crashed, sent.crashed);
    runner.End();
    EXPECT_EQ(started, (std::vector<RunStep::Kind>{RunStep::kBefore, RunStep::kEngine, RunStep::kAfter}));
  }
}
