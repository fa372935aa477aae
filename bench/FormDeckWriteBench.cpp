// Writing a large form deck back from its form (what `formdeck write` does),
// against reading it (what `formdeck check` does): the write reads the deck
// too, so the ratio shows what the writing itself adds.
#include <benchmark/benchmark.h>

#include "BenchDecks.h"
#include "RatioReporter.h"
#include "core/formdeck/DeckParser.h"
#include "core/formdeck/FormWriteItems.h"

namespace velmoran::bench {
namespace {

// Arguments: directives, and every how many of them is a drop-down.
void FormDeckWrite(benchmark::State& state) {
  const ScratchFolder folder("velmoran-write-bench");
  const std::string deck =
      WriteLargeFormDeck(folder, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const std::string target = folder.File("OUT.PNR");
  for (auto _ : state) {
    FormDeck form = ReadFormDeck(deck, DiskFileAccess(folder.File("")));
    const WriteDeckResult result = WriteForm(form, FormWriteRequest{deck, false, target, false, 0});
    if (!result.ok) state.SkipWithError("the deck was not written");
  }
}

void FormDeckWrite_floor(benchmark::State& state) {
  const ScratchFolder folder("velmoran-check-bench");
  const std::string deck =
      WriteLargeFormDeck(folder, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    FormDeck form = ReadFormDeck(deck, DiskFileAccess(folder.File("")));
    benchmark::DoNotOptimize(form);
  }
}

// A deck of 100,000 directives with one drop-down in ten, and one of 20,000
// drop-downs.
BENCHMARK(FormDeckWrite)->Args({100000, 10})->Args({20000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(FormDeckWrite_floor)->Args({100000, 10})->Args({20000, 1})->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool goals = AddGoal("FormDeckWrite/100000/10", {Goal::Kind::kRatio, 2.0}) &&
                                    AddGoal("FormDeckWrite/20000/1", {Goal::Kind::kRatio, 2.0});

}  // namespace
}  // namespace velmoran::bench
