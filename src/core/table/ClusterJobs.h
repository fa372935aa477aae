#pragma once

// Handing a table's runs to schedulers people already run: a job list for a
// parallel job runner (one shell command a line) and a Slurm job array script
// (one array task per run). Both run the engine on the run decks in place,
// so each run's output lands beside its run deck on a shared folder.

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

struct ClusterRun {
  std::string engine;                 // the engine's program file
  std::vector<std::string> runDecks;  // run r is entry r - 1
  std::string workingDirectory;       // the deck's folder
  bool formDeckOnly = false;
};

// A word quoted for a POSIX shell.
std::string ShellQuote(std::string_view word);

// One line per run: change to the deck's folder and run the engine.
std::string ParallelJobList(const ClusterRun& run);

struct SlurmOptions {
  std::string partition;
  std::string time;
  std::string jobName = "velmoran-table";
  std::string logFolder;  // where the tasks' own output goes; the deck's folder when empty
};

// A batch script for an array of one task per run; the task's exit status is
// the engine's.
std::string SlurmArrayScript(const ClusterRun& run, const SlurmOptions& options);

// The state of one array task as the scheduler reports it.
struct SlurmTaskState {
  int run = 0;  // the array task id
  std::string state;
  int exitCode = 0;
  bool operator==(const SlurmTaskState&) const = default;
};

// The tasks of "scontrol -o show job ID" output (one job a line).
std::vector<SlurmTaskState> ParseSlurmJobStates(std::string_view text);

// The job id of "sbatch --parsable" output ("1234" or "1234;cluster"); 0 when none.
long ParseSbatchJobId(std::string_view text);

}  // namespace velmoran
