// deck companions | run
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <ostream>

#include "cli/EngineLookup.h"
#include "cli/Interrupt.h"
#include "cli/Verbs.h"
#include "core/common/Files.h"
#include "core/run/RunMessages.h"
#include "core/run/RunPlan.h"
#include "core/run/RunSequence.h"
#include "core/shell/DeckFiles.h"
#include "platform/ProcessRunner.h"

namespace velmoran::cli {
namespace {

void PrintCompanions(VerbContext& c, const std::string& deck) {
  const DeckCompanions found = FindDeckCompanions(deck);
  c.out << "base=" << found.base << '\n'
        << "lst=" << found.listing << '\n'
        << "plt=" << found.plot << '\n'
        << "tbl=" << found.table << '\n'
        << "diagram=" << found.diagram << '\n';
  for (const std::string& out : found.outputs) c.out << "out=" << out << '\n';
}

const VerbRegistration companions{
    {"deck", "companions", "Lists the base of a deck and the run files found beside it", [](CLI::App& cmd) -> VerbBody {
       auto deck = std::make_shared<std::string>();
       cmd.add_option("DECK", *deck, "the deck file")->required();
       return [deck](VerbContext& c) {
         PrintCompanions(c, *deck);
         return kExitOk;
       };
     }}};

struct RunArgs {
  std::string deck, engine, before, after;
  bool formOnly = false;
};

// One engine run as Calculate makes it: the before-command, the engine, the
// after-command, one after the other; then the run files found.
int RunDeck(VerbContext& c, const RunArgs& args) {
  if (!FileFound(args.deck)) return c.Report(Notice{"File " + args.deck + " was not found.", kNoticeError, true});
  const auto engine = FindEngine(c, args.engine);
  if (!engine) return kExitError;
  RunRequest request;
  request.deck = AbsolutePath(args.deck);
  request.engineExecutable = *engine;
  request.formDeckOnly = args.formOnly;
  request.beforeCommand = args.before;
  request.afterCommand = args.after;
  request.programDir = ProgramFolder();  // makes the application object the runner needs

  // Documents are not handed to a desktop here: every step is a program.
  ProcessRunner runner(nullptr);
  QEventLoop loop;
  int exitCode = kExitOk;
  RunSequence::Events events;
  events.failed = [&](const Notice& notice) { exitCode = c.Report(notice); };
  events.engineEnded = [&](const std::string& deck, const CommandEnd& end) {
    PrintCompanions(c, deck);
    if (const auto notice = EngineEndNotice(deck, end)) exitCode = c.Report(*notice);
  };
  events.finished = [&](RunSequence::Outcome) { loop.quit(); };
  RunSequence run(runner, PlanEngineRun(request), events);
  // The engine runs in a process group of its own, so an interrupt of this
  // program would not reach it: the run is ended here instead.
  const InterruptWatch interrupt;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
    if (!interrupt.Interrupted()) return;
    watch.stop();
    exitCode = kExitError;
    run.Cancel();
  });
  watch.start(50);
  run.Start();
  if (run.IsActive()) loop.exec();
  return exitCode;
}

const VerbRegistration runDeck{
    {"deck", "run", "Runs the engine on a deck as Calculate does and lists the run files it left",
     [](CLI::App& cmd) -> VerbBody {
       auto args = std::make_shared<RunArgs>();
       cmd.add_option("DECK", args->deck, "the deck file")->required();
       cmd.add_option("--engine", args->engine, "the engine (default: SOLVIK.exe of the settings' engine folder)");
       cmd.add_option("--before", args->before, "a command line run before the engine");
       cmd.add_option("--after", args->after, "a command line run after the engine");
       cmd.add_flag("--form-only", args->formOnly, "run as the form-only face does");
       return [args](VerbContext& c) { return RunDeck(c, *args); };
     }}};

}  // namespace
}  // namespace velmoran::cli
