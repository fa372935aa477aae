/*
 * These tests check how a table's run decks become cluster jobs and how scheduler replies are read
 * back. Runs become either a list of shell commands, one per deck, or a Slurm array script with
 * one task per deck. Each shell word is set in single quotes, and a quote inside a word is written
 * as '\''. The tests also parse the job listing into per-task states and take the job id from what
 * sbatch prints.
 */
#include "core/table/ClusterJobs.h"

#include <gtest/gtest.h>

namespace velmoran {
namespace {

// The engine path holds a blank and the folders hold a single quote, so both quoting cases appear
// in every command.
ClusterRun TwoRuns() {
  ClusterRun run;
  run.engine = "/opt/eng ine/SOLVIK.exe";
  run.runDecks = {"/work/it's/D.TMP", "/work/it's/D1.TMP"};
  run.workingDirectory = "/work/it's";
  return run;
}

TEST(ClusterJobsTest, ParallelJobListQuotesEveryWord) {
  // Each line changes into the working folder, then runs the engine with the deck and /N, one line
  // per deck in run order.
  EXPECT_EQ(ParallelJobList(TwoRuns()),
            "cd '/work/it'\\''s' && '/opt/eng ine/SOLVIK.exe' '/work/it'\\''s/D.TMP' /N\n"
            "cd '/work/it'\\''s' && '/opt/eng ine/SOLVIK.exe' '/work/it'\\''s/D1.TMP' /N\n");
}

TEST(ClusterJobsTest, SlurmScriptHasOneTaskPerRun) {
  SlurmOptions options;
  options.partition = "short";
  options.time = "00:10:00";
  const std::string script = SlurmArrayScript(TwoRuns(), options);
  // Two decks give array indices 1 to 2, so task n picks the n-th deck in the case arm.
  EXPECT_NE(script.find("#SBATCH --array=1-2\n"), std::string::npos);
  EXPECT_NE(script.find("#SBATCH --partition=short\n"), std::string::npos);
  EXPECT_NE(script.find("#SBATCH --time=00:10:00\n"), std::string::npos);
  EXPECT_NE(script.find("  2) deck='/work/it'\\''s/D1.TMP' ;;\n"), std::string::npos);
  EXPECT_NE(script.find("exec '/opt/eng ine/SOLVIK.exe' \"$deck\" /N\n"), std::string::npos);
  // Default options write no partition line at all.
  EXPECT_EQ(SlurmArrayScript(TwoRuns(), {}).find("--partition"), std::string::npos);
}

// sbatch splits its own lines at blanks and takes quotes, backslashes and "%"
// as its own: a log folder with any of them stays one file name.
TEST(ClusterJobsTest, SlurmLogFolderStaysOneName) {
  // With no log folder the output goes into the working folder. Inside the double quotes only
  // quotes and backslashes are escaped, and a literal % is doubled so that only %A and %a remain
  // sbatch's own.
  EXPECT_NE(SlurmArrayScript(TwoRuns(), {}).find("#SBATCH --output=\"/work/it's/slurm-%A_%a.out\"\n"),
            std::string::npos);
  SlurmOptions options;
  options.logFolder = "/work/my \"50%\" runs\\x";
  EXPECT_NE(SlurmArrayScript(TwoRuns(), options)
                .find("#SBATCH --output=\"/work/my \\\"50%%\\\" runs\\\\x/slurm-%A_%a.out\"\n"),
            std::string::npos);
}

TEST(ClusterJobsTest, SchedulerOutputs) {
  const std::string shown =
      "JobId=12 ArrayJobId=11 ArrayTaskId=1 JobName=t JobState=COMPLETED Reason=None ExitCode=0:0\n"
      "JobId=13 ArrayJobId=11 ArrayTaskId=2 JobName=t JobState=FAILED Reason=NonZeroExitCode ExitCode=1:0\n"
      "JobId=14 ArrayJobId=11 ArrayTaskId=3 JobName=t JobState=CANCELLED Reason=None ExitCode=0:15\n"
      "JobId=11 ArrayJobId=11 ArrayTaskId=4-6 JobName=t JobState=PENDING Reason=None ExitCode=0:0\n";
  // Only rows with a single task id become states, so the pending 4-6 row is left out. A nonzero
  // second exit field counts as a signal: 0:15 gives 128+15 = 143.
  EXPECT_EQ(ParseSlurmJobStates(shown),
            (std::vector<SlurmTaskState>{{1, "COMPLETED", 0}, {2, "FAILED", 1}, {3, "CANCELLED", 143}}));
  EXPECT_EQ(ParseSbatchJobId("4711\n"), 4711);
  // Only the number before ";" is taken.
  EXPECT_EQ(ParseSbatchJobId("4711;cluster\n"), 4711);
  // Text that does not start with a number gives 0.
  EXPECT_EQ(ParseSbatchJobId("sbatch: error: no partition\n"), 0);
}

}  // namespace
}  // namespace velmoran
