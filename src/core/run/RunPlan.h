#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// What one engine run is asked to do.
struct RunRequest {
  std::string deck;              // the deck the engine runs
  std::string engineExecutable;  // the engine program found for the run
  bool formDeckOnly = false;     // the form-only face adds its switch
  std::string beforeCommand;     // a form deck's command before the run, or ""
  std::string afterCommand;      // a form deck's command after the run, or ""
  std::string buildingFile;      // a building description to convert first, or ""
  std::string programDir;        // where the converter lives
};

// One program of a run, in order. The command line is split as the desktop
// splits it, unless the step names its program: then the program starts with
// its arguments as they are (a run deck's name may hold blanks) and the
// command line only names the step in messages.
struct RunStep {
  enum Kind { kBefore, kBuilding, kEngine, kAfter };
  Kind kind;
  std::string commandLine;
  std::string program = {};
  std::vector<std::string> arguments = {};

  bool operator==(const RunStep&) const = default;
};

// The programs of one run, and the deck whose files are looked up once the
// engine has ended (before the after-command).
struct RunPlan {
  std::string deck;
  std::vector<RunStep> steps;
};

// Whether a before- or after-command line is a command at all: four
// characters or fewer are left-overs of empty fields. Table runs follow the
// same rule.
bool IsRunCommand(std::string_view commandLine);

// The plan for a request. A before- or after-command of four characters or
// fewer is no command; a building description runs through the converter
// only when the file exists.
RunPlan PlanEngineRun(const RunRequest& request);

// The plan for one run of a table, the deck being the run deck: the same
// steps as PlanEngineRun (no building description), with the table's engine
// command: the run deck as it is and " /N" (" /NZTX" in the form-only face).
RunPlan PlanTableRun(const RunRequest& request);

}  // namespace velmoran
