// table run | export-jobs: a table's runs here, on a Slurm cluster, or as a
// job list for a parallel job runner.
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "cli/EngineLookup.h"
#include "cli/Interrupt.h"
#include "cli/TableCli.h"
#include "core/common/Files.h"
#include "core/common/TextUtils.h"
#include "core/shell/DeckFiles.h"
#include "core/shell/Tools.h"
#include "core/table/ClusterJobs.h"
#include "core/table/RunDecks.h"
#include "core/table/RunQueue.h"
#include "platform/ProcessRunner.h"
#include "platform/QtText.h"

namespace velmoran::cli {
namespace {

// Gives the folder the runs start in: the deck's directory after its name is made absolute, or the
// working directory when that directory comes out empty.
std::string DeckFolder(const ParamTable& t) {
  const std::string folder = DirectoryOf(AbsolutePath(t.deckName.Text()));
  return folder.empty() ? WorkingDirectory() : folder;
}

// Writes the run decks with absolute names, so the runs find them from any folder.
std::optional<std::vector<std::string>> WriteDecks(VerbContext& c, ParamTable& t) {
  // The table is changed in place, so the caller's later DeckFolder and DeckStemOf calls also work
  // from the absolute deck name.
  t.deckName.SetText(AbsolutePath(t.deckName.Text()));
  const RunDeckResult result = WriteTableDeck(t);
  // Any notice, whatever its kind, ends the verb: it is printed and no deck list comes back, and
  // both callers then exit with kExitError.
  if (result.notice) {
    c.Report(*result.notice);
    return std::nullopt;
  }
  return result.runDecks;
}

void RemoveFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files) std::remove(f.c_str());
}

struct Captured {
  int exitCode = -1;
  std::string out, err;
};

// Runs the program to its end with no time limit, since both waits take -1, and reads its output
// only after it has finished.
Captured Capture(const std::string& program, const std::vector<std::string>& arguments) {
  QProcess p;
  QStringList args;
  for (const std::string& a : arguments) args << ToQ(a);
  p.start(ToQ(program), args);
  Captured c;
  if (!p.waitForStarted(-1)) {
    c.err = program + " could not be started";
    return c;
  }
  // Closing standard input lets a program that reads it see end of file instead of waiting for
  // text that never comes.
  p.closeWriteChannel();
  p.waitForFinished(-1);
  c.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  c.out = p.readAllStandardOutput().toStdString();
  c.err = p.readAllStandardError().toStdString();
  return c;
}

// Prints one line per run, such as "run 3: failed: stopped", and returns 1 for a failure so that
// callers can add the results into a count of failed runs.
int ReportRun(VerbContext& c, int run, bool ok, const std::string& error) {
  c.out << "run " << run << ": " << (ok ? std::string("ok") : "failed: " + error) << std::endl;
  return ok ? 0 : 1;
}

// Writes the run decks, runs them through a RunQueue at most jobs at a time inside a local Qt
// event loop, then removes the decks unless the queue ended with a notice.
int RunHere(VerbContext& c, ParamTable& t, const std::string& engine, int jobs) {
  const auto decks = WriteDecks(c, t);
  if (!decks) return kExitError;
  TableRunPlan plan;
  plan.runDecks = *decks;
  plan.engine = engine;
  plan.workingDirectory = DeckFolder(t);
  plan.simultaneous = jobs;
  (void)ProgramFolder();  // makes the application object the runners need
  RunQueue queue(plan, TableRunners(plan.workingDirectory));
  int failed = 0;
  // A run counts as good only when it reached kDone; a run that ended without an error text is
  // reported as stopped.
  queue.onRunEnded = [&](const RunStatus& s) {
    failed += ReportRun(c, s.run, s.state == RunState::kDone, s.error.empty() ? "stopped" : s.error);
  };
  QEventLoop loop;
  queue.onFinished = [&] { loop.quit(); };
  // An interrupt stops the running engines and starts no further run; what
  // the ended runs wrote stays.
  const InterruptWatch interrupt;
  // The interrupt flag is polled every 50 ms from inside the event loop; stopping the timer and
  // the Stopped test keep Stop from being called twice.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
    if (!interrupt.Interrupted() || queue.Stopped()) return;
    watch.stop();
    queue.Stop();
  });
  watch.start(50);
  queue.Start();
  // Start can finish the queue before it returns, in which case onFinished has already called
  // quit; entering exec then would wait for a quit that came too early.
  if (!queue.Finished()) loop.exec();
  if (queue.notice()) return c.Report(*queue.notice());  // ended early: the run decks stay
  // Example: with 10 decks and 3 still queued when the stop took hold, the notice reads "3 of 10
  // runs were not started."; the decks are removed here too.
  if (queue.Stopped()) {
    const QueueCounts counts = queue.Counts();
    RemoveFiles(*decks);
    return c.Report(Notice{"The table run was interrupted: " + std::to_string(counts.queued) + " of " +
                               std::to_string(decks->size()) + " runs were not started.",
                           kNoticeError, true});
  }
  RemoveFiles(*decks);
  return failed > 0 ? kExitError : kExitOk;
}

struct SlurmArgs {
  std::string partition, time;
  bool noWait = false;
};

// Writes the decks and an array script, submits the script with sbatch, waits until squeue stops
// listing the job, then joins each task's scontrol state with its deck's listing check.
int RunOnSlurm(VerbContext& c, ParamTable& t, const std::string& engine, const SlurmArgs& args) {
  const auto decks = WriteDecks(c, t);
  if (!decks) return kExitError;
  ClusterRun run{engine, *decks, DeckFolder(t), false};
  SlurmOptions options;
  options.partition = args.partition;
  options.time = args.time;
  // The script is named after the deck stem; it stays on disk when sbatch refuses the job or
  // --no-wait is given.
  const std::string script = DeckStemOf(t.deckName.Text()).stem + ".sbatch";
  if (auto error = SaveFileAtomically(script, SlurmArrayScript(run, options)))
    return c.Report(Notice{*error, kNoticeError, true});
  const Captured submitted = Capture("sbatch", {"--parsable", script});
  // A nonzero sbatch exit and output that yields no job id both leave job at 0, which counts as
  // refused; the decks and script are then left in place.
  const long job = submitted.exitCode == 0 ? ParseSbatchJobId(submitted.out) : 0;
  if (job == 0)
    return c.Report(
        Notice{"sbatch did not take the job: " + TrimSpaces(submitted.err + submitted.out, 2000), kNoticeError, true});
  c.out << "job " << job << std::endl;
  // With --no-wait the decks and script are kept, since the queued job still has to read them.
  if (args.noWait) return kExitOk;
  const std::string id = std::to_string(job);
  // A job id the scheduler no longer knows is an error from squeue: the job is over.
  for (;;) {
    const Captured queued = Capture("squeue", {"-h", "-j", id});
    // The -h flag drops the header, so empty output means the job is no longer listed; polling
    // goes on every 500 ms for as long as it is listed.
    if (queued.exitCode != 0 || TrimSpaces(queued.out, std::string::npos).empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  const Captured shown = Capture("scontrol", {"-o", "show", "job", id});
  // If scontrol fails, the parser gets an empty text, so no state is known and every run falls
  // through to the listing test below.
  const std::vector<SlurmTaskState> states = ParseSlurmJobStates(shown.exitCode == 0 ? shown.out : std::string());
  int failed = 0;
  for (std::size_t i = 0; i < decks->size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const std::string listingError = FirstListingError((*decks)[i]);
    const SlurmTaskState* state = nullptr;
    for (const SlurmTaskState& s : states)
      if (s.run == r) state = &s;
    if (state) {
      // A good run needs all three: state COMPLETED, exit code 0 and no listing error; a failure
      // reads like "FAILED, exit code 1", after the listing error if there is one.
      const bool ok = state->state == "COMPLETED" && state->exitCode == 0 && listingError.empty();
      const std::string what = state->state + ", exit code " + std::to_string(state->exitCode);
      failed += ReportRun(c, r, ok, listingError.empty() ? what : listingError + " (" + what + ")");
    } else {
      // Forgotten by the scheduler: the listing tells.
      const bool listed = FindCompanion(DeckBase((*decks)[i]), ".LST").has_value();
      failed += ReportRun(c, r, listed && listingError.empty(),
                          listingError.empty() ? "no state known and no listing" : listingError);
    }
  }
  // Decks and script are removed only after every run is reported, because FirstListingError and
  // FindCompanion are given the deck names.
  RemoveFiles(*decks);
  std::remove(script.c_str());
  return failed > 0 ? kExitError : kExitOk;
}

// The option values live in shared_ptrs because the parser writes into them after this lambda has
// returned; the body copies the pointers and keeps them alive. --jobs (1 to 64) is used only for
// local runs, and the Slurm options need --slurm.
const VerbRegistration runVerb{
    {"table", "run", "Runs the engine once per run, here or as a Slurm job array", [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto jobs = std::make_shared<int>(1);
       auto engine = std::make_shared<std::string>();
       auto slurm = std::make_shared<bool>(false);
       auto slurmArgs = std::make_shared<SlurmArgs>();
       cmd.add_option("FILE", *file, "table file")->required();
       cmd.add_option("--jobs", *jobs, "simultaneous runs")->check(CLI::Range(1, 64));
       cmd.add_option("--engine", *engine, "the engine (default: SOLVIK.exe of the settings' engine folder)");
       auto* slurmFlag = cmd.add_flag("--slurm", *slurm, "submit one Slurm job array and wait for it");
       cmd.add_option("--partition", slurmArgs->partition, "Slurm partition")->needs(slurmFlag);
       cmd.add_option("--time", slurmArgs->time, "Slurm time limit per run")->needs(slurmFlag);
       cmd.add_flag("--no-wait", slurmArgs->noWait, "submit, print the job id and return")->needs(slurmFlag);
       return [=](VerbContext& c) {
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const auto found = FindEngine(c, *engine);
         if (!found) return kExitError;
         return *slurm ? RunOnSlurm(c, *t, *found, *slurmArgs) : RunHere(c, *t, *found, *jobs);
       };
     }}};

const VerbRegistration exportJobs{
    {"table", "export-jobs", "Writes the run decks and a parallel job list or a Slurm array script",
     [](CLI::App& cmd) -> VerbBody {
       auto file = std::make_shared<std::string>();
       auto format = std::make_shared<std::string>();
       auto out = std::make_shared<std::string>();
       auto engine = std::make_shared<std::string>();
       cmd.add_option("FILE", *file, "table file")->required();
       cmd.add_option("--format", *format, "parallel or slurm")
           ->required()
           ->check(CLI::IsMember({"parallel", "slurm"}));
       cmd.add_option("--out", *out, "the folder for the job list or script")->required();
       cmd.add_option("--engine", *engine, "the engine (default: SOLVIK.exe of the settings' engine folder)");
       return [=](VerbContext& c) {
         auto t = LoadTable(c, *file);
         if (!t) return kExitError;
         const auto found = FindEngine(c, *engine);
         if (!found) return kExitError;
         // Errors from create_directories are ignored; the FolderExists test after it covers both
         // a folder that already existed and one that could not be made.
         std::error_code ignored;
         std::filesystem::create_directories(*out, ignored);
         if (!FolderExists(*out)) return c.Report(Notice{"Cannot make the folder " + *out + ".", kNoticeError, true});
         const auto decks = WriteDecks(c, *t);
         if (!decks) return kExitError;
         // Unlike the run verb, this verb never removes the decks it writes, because the job list
         // or script refers to them.
         const ClusterRun run{*found, *decks, DeckFolder(*t), false};
         // The out folder is made absolute so that the script's log folder does not depend on
         // where the job starts.
         const std::string folder = AbsolutePath(*out);
         SlurmOptions options;
         options.logFolder = folder;
         const bool parallel = *format == "parallel";
         const std::string target = JoinPath(folder, parallel ? "jobs.txt" : "table.sbatch");
         if (auto error = SaveFileAtomically(target, parallel ? ParallelJobList(run) : SlurmArrayScript(run, options)))
           return c.Report(Notice{*error, kNoticeError, true});
         c.out << target << '\n';
         return kExitOk;
       };
     }}};

}  // namespace
}  // namespace velmoran::cli
