#include "core/run/RunPlan.h"

#include "core/common/Files.h"
#include "core/shell/Tools.h"

namespace velmoran {

namespace {

// Shorter commands are left-overs of empty fields, not commands.
constexpr std::size_t kShortestCommand = 5;

}  // namespace

RunPlan PlanEngineRun(const RunRequest& request) {
  RunPlan plan;
  plan.deck = request.deck;
  if (request.beforeCommand.size() >= kShortestCommand) plan.steps.push_back({RunStep::kBefore, request.beforeCommand});
  if (!request.buildingFile.empty() && FileFound(request.buildingFile))
    plan.steps.push_back({RunStep::kBuilding, JoinPath(request.programDir, "ZEB.exe") + " " + request.buildingFile});
  plan.steps.push_back({RunStep::kEngine, EngineCommand(request.engineExecutable, request.deck, request.formDeckOnly)});
  if (request.afterCommand.size() >= kShortestCommand) plan.steps.push_back({RunStep::kAfter, request.afterCommand});
  return plan;
}

}  // namespace velmoran
