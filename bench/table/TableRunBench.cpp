// A table run against spawning its engine bare, and two simultaneous runs
// against one at a time on a deck that keeps a core busy. The table run is
// the whole of it: the run decks written, the queue, the listing checks and
// the run decks removed.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <string>

#include "RatioReporter.h"
#include "core/common/Files.h"
#include "core/table/RunDecks.h"
#include "core/table/RunQueue.h"
#include "core/table/TableEdits.h"
#include "platform/ProcessRunner.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with a deck of one constant, removed at the end.
struct Scratch {
  Scratch() {
    dir = fs::temp_directory_path() / ("velmoran-table-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    deck = (dir / "BENCH.DCK").string();
    (void)velmoran::SaveFileAtomically(deck, "CONSTANTS 1\r\nSPIN = 0\r\nEND\r\n");
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir;
  std::string deck;
};

// A table of one variable over `runs` runs, every run spinning `spinMs`.
velmoran::ParamTable SpinTable(const std::string& deck, int runs, double spinMs) {
  velmoran::ParamTable table = velmoran::NewParamTable(deck, {"SPIN"}, runs);
  velmoran::FillValues(table, 1, {1, runs}, spinMs, 0, velmoran::FillMode::kIncrement);
  return table;
}

// Writes the run decks, runs them all and removes them: what Run Table does.
void RunTable(velmoran::ParamTable& table, const Scratch& scratch, int simultaneous) {
  const velmoran::RunDeckResult decks = velmoran::WriteTableDeck(table);
  if (decks.failed()) std::abort();
  velmoran::TableRunPlan plan;
  plan.runDecks = decks.runDecks;
  plan.engine = VELMORAN_BENCH_ENGINE;
  plan.workingDirectory = scratch.dir.string();
  plan.simultaneous = simultaneous;
  velmoran::RunQueue queue(plan, velmoran::TableRunners(plan.workingDirectory));
  QEventLoop loop;
  queue.onFinished = [&] { loop.quit(); };
  queue.Start();
  if (!queue.Finished()) loop.exec();
  if (queue.Counts().done != table.Runs()) std::abort();
  for (const std::string& deck : decks.runDecks) std::remove(deck.c_str());
}

void TableRun(benchmark::State& state) {
  Scratch scratch;
  velmoran::ParamTable table = SpinTable(scratch.deck, static_cast<int>(state.range(0)), 0);
  for (auto _ : state) RunTable(table, scratch, 1);
}

// The floor: the same engine on the same deck, started and waited for in turn.
void TableRun_floor(benchmark::State& state) {
  Scratch scratch;
  for (auto _ : state) {
    for (int i = 0; i < state.range(0); ++i) {
      QProcess engine;
      engine.setWorkingDirectory(QString::fromStdString(scratch.dir.string()));
      engine.start(QStringLiteral(VELMORAN_BENCH_ENGINE), {QString::fromStdString(scratch.deck), QStringLiteral("/N")});
      if (!engine.waitForFinished(-1)) std::abort();
    }
  }
}

// 2 simultaneous runs of a busy deck against the floor of one at a time: the
// ratio is the time with two over the time with one (0.56 is a speed-up of 1.8).
void TableRunTwoAtATime(benchmark::State& state) {
  Scratch scratch;
  velmoran::ParamTable table = SpinTable(scratch.deck, static_cast<int>(state.range(0)), 200);
  for (auto _ : state) RunTable(table, scratch, 2);
}

void TableRunTwoAtATime_floor(benchmark::State& state) {
  Scratch scratch;
  velmoran::ParamTable table = SpinTable(scratch.deck, static_cast<int>(state.range(0)), 200);
  for (auto _ : state) RunTable(table, scratch, 1);
}

BENCHMARK(TableRun)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(TableRun_floor)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(TableRunTwoAtATime)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(TableRunTwoAtATime_floor)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

const bool kGoals =
    velmoran::bench::AddGoal("TableRun/1000/iterations:1/real_time", {velmoran::bench::Goal::Kind::kRatio, 2.0}) &&
    velmoran::bench::AddGoal("TableRunTwoAtATime/20/iterations:1/real_time",
                             {velmoran::bench::Goal::Kind::kRatio, 1 / 1.8});

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return velmoran::bench::RunBenchmarks(argc, argv);
}
