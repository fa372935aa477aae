/*
 * Turns a table's runs into text for outside schedulers and reads their replies back.
 * ParallelJobList and SlurmArrayScript pass every path through ShellQuote and end each engine call
 * with the option EngineOption picks. ParseSlurmJobStates pulls KEY=VALUE fields out of scontrol
 * lines through Field, and ParseSbatchJobId reads the leading number of sbatch's reply. Each
 * function only maps text to text; no state is kept between calls.
 */
#include "core/table/ClusterJobs.h"

#include <sstream>

namespace velmoran {

namespace {
std::string EngineOption(const ClusterRun& run) { return run.formDeckOnly ? "/NZTX" : "/N"; }

// The value of KEY=VALUE among blank-separated fields.
std::string Field(const std::string& line, const std::string& key) {
  std::istringstream words(line);
  // Only a word that starts with KEY= matches, so "XArrayTaskId=3" is not taken. The first match
  // wins, and a missing key and an empty value both give "".
  for (std::string w; words >> w;)
    if (w.rfind(key + "=", 0) == 0) return w.substr(key.size() + 1);
  return {};
}

// A folder in an #SBATCH line: sbatch splits those lines at blanks and reads
// quotes and backslashes there itself, and its file name patterns give "%" a
// meaning, so the folder goes inside double quotes with those characters escaped.
std::string SbatchFolder(std::string_view folder) {
  std::string out;
  for (char c : folder) {
    // Example: a"b%c comes out as a\"b%%c, because sbatch reads %% as one literal percent.
    if (c == '"' || c == '\\')
      out += '\\';
    else if (c == '%')
      out += '%';
    out += c;
  }
  return out;
}
}  // namespace

std::string ShellQuote(std::string_view word) {
  std::string out = "'";
  for (char c : word) {
    // A quote cannot stand inside single quotes, so it closes the quoting, adds an escaped quote
    // and reopens it: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

std::string ParallelJobList(const ClusterRun& run) {
  std::string out;
  // Each line carries its own cd, and && keeps the engine from starting in some other folder when
  // the cd fails.
  for (const std::string& deck : run.runDecks)
    out += "cd " + ShellQuote(run.workingDirectory) + " && " + ShellQuote(run.engine) + " " + ShellQuote(deck) + " " +
           EngineOption(run) + "\n";
  return out;
}

std::string SlurmArrayScript(const ClusterRun& run, const SlurmOptions& options) {
  const std::string logs = options.logFolder.empty() ? run.workingDirectory : options.logFolder;
  std::string s = "#!/bin/sh\n";
  s += "#SBATCH --job-name=" + options.jobName + "\n";
  s += "#SBATCH --array=1-" + std::to_string(run.runDecks.size()) + "\n";
  s += "#SBATCH --ntasks=1\n";
  s += "#SBATCH --output=\"" + SbatchFolder(logs) + "/slurm-%A_%a.out\"\n";
  if (!options.partition.empty()) s += "#SBATCH --partition=" + options.partition + "\n";
  if (!options.time.empty()) s += "#SBATCH --time=" + options.time + "\n";
  // Task N picks runDecks[N - 1], which matches --array=1-N; any other id writes a message and
  // exits with 2.
  s += "case \"$SLURM_ARRAY_TASK_ID\" in\n";
  for (std::size_t i = 0; i < run.runDecks.size(); ++i)
    s += "  " + std::to_string(i + 1) + ") deck=" + ShellQuote(run.runDecks[i]) + " ;;\n";
  s += "  *) echo \"no run $SLURM_ARRAY_TASK_ID\" >&2; exit 2 ;;\n";
  s += "esac\n";
  s += "cd " + ShellQuote(run.workingDirectory) + " || exit 1\n";
  s += "exec " + ShellQuote(run.engine) + " \"$deck\" " + EngineOption(run) + "\n";
  return s;
}

std::vector<SlurmTaskState> ParseSlurmJobStates(std::string_view text) {
  std::vector<SlurmTaskState> tasks;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::string task = Field(line, "ArrayTaskId");
    const std::string state = Field(line, "JobState");
    // A pending range such as "5-8" has no state of its own yet.
    if (task.empty() || state.empty() || task.find_first_not_of("0123456789") != std::string::npos) continue;
    SlurmTaskState t;
    try {
      t.run = std::stoi(task);
      const std::string exit = Field(line, "ExitCode");  // "code:signal"
      // ExitCode reads as code:signal. "2:0" gives 2, "0:9" gives 128 + 9 = 137, and no field
      // gives 0. A number that stoi cannot read drops the whole line.
      t.exitCode = exit.empty() ? 0 : std::stoi(exit.substr(0, exit.find(':')));
      const std::size_t colon = exit.find(':');
      if (colon != std::string::npos && t.exitCode == 0 && std::stoi(exit.substr(colon + 1)) != 0)
        t.exitCode = 128 + std::stoi(exit.substr(colon + 1));
    } catch (...) {
      continue;
    }
    t.state = state;
    tasks.push_back(t);
  }
  return tasks;
}

long ParseSbatchJobId(std::string_view text) {
  long id = 0;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
  // Digits are read up to the first other character, so "1234;cluster" gives 1234, and text that
  // starts otherwise gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) id = id * 10 + (text[i] - '0');
  return id;
}

}  // namespace velmoran
