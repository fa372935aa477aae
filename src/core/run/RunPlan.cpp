/*
 * Turns a run request into the ordered programs of one run: an optional before-command, the engine
 * steps, then an optional after-command. An engine run may put a building conversion first. A
 * table run names its program and arguments apart, so a deck name with blanks stays one argument.
 */
#include "core/run/RunPlan.h"

#include "core/common/Files.h"
#include "core/shell/Tools.h"

namespace velmoran {

bool IsRunCommand(std::string_view commandLine) {
  // Shorter commands are left-overs of empty fields, not commands.
  constexpr std::size_t kShortestCommand = 5;
  // For example, "abcd" (4 characters) is dropped and "run.b" (5) is kept.
  return commandLine.size() >= kShortestCommand;
}

namespace {

// The engine step, with what runs before it and after it.
RunPlan PlanAround(const RunRequest& request, std::vector<RunStep> engineSteps) {
  RunPlan plan;
  plan.deck = request.deck;
  if (IsRunCommand(request.beforeCommand)) plan.steps.push_back({RunStep::kBefore, request.beforeCommand});
  for (RunStep& step : engineSteps) plan.steps.push_back(std::move(step));
  if (IsRunCommand(request.afterCommand)) plan.steps.push_back({RunStep::kAfter, request.afterCommand});
  return plan;
}

}  // namespace

RunPlan PlanEngineRun(const RunRequest& request) {
  std::vector<RunStep> steps;
  // A building file that is named but missing is left out without a notice, and the engine still
  // runs.
  if (!request.buildingFile.empty() && FileFound(request.buildingFile))
    steps.push_back({RunStep::kBuilding, JoinPath(request.programDir, "ZEB.exe") + " " + request.buildingFile});
  steps.push_back({RunStep::kEngine, EngineCommand(request.engineExecutable, request.deck, request.formDeckOnly)});
  return PlanAround(request, std::move(steps));
}

RunPlan PlanTableRun(const RunRequest& request) {
  const std::string option = request.formDeckOnly ? "/NZTX" : "/N";
  RunStep engine{RunStep::kEngine,
                 request.engineExecutable + " " + request.deck + " " + option,
                 request.engineExecutable,
                 {request.deck, option}};
  return PlanAround(request, {std::move(engine)});
}

}  // namespace velmoran
