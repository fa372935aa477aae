#include "core/run/RunPlan.h"

#include "core/common/Files.h"
#include "core/shell/Tools.h"

namespace velmoran {

bool IsRunCommand(std::string_view commandLine) {
  // Shorter commands are left-overs of empty fields, not commands.
  constexpr std::size_t kShortestCommand = 5;
  return commandLine.size() >= kShortestCommand;
}

RunPlan PlanEngineRun(const RunRequest& request) {
  RunPlan plan;
  plan.deck = request.deck;
  if (IsRunCommand(request.beforeCommand)) plan.steps.push_back({RunStep::kBefore, request.beforeCommand});
  if (!request.buildingFile.empty() && FileFound(request.buildingFile))
    plan.steps.push_back({RunStep::kBuilding, JoinPath(request.programDir, "ZEB.exe") + " " + request.buildingFile});
  plan.steps.push_back({RunStep::kEngine, EngineCommand(request.engineExecutable, request.deck, request.formDeckOnly)});
  if (IsRunCommand(request.afterCommand)) plan.steps.push_back({RunStep::kAfter, request.afterCommand});
  return plan;
}

}  // namespace velmoran
