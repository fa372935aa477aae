// Opening a form deck with many inputs: reading the deck, building the form's
// controls and letting the window settle, against reading alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>

#include "BenchDecks.h"
#include "RatioReporter.h"
#include "core/formdeck/DeckParser.h"
#include "ui/formdeck/FormView.h"
#include "ui/shell/ScriptedServices.h"

namespace velmoran::bench {
namespace {

// Arguments: directives, and every how many of them is a drop-down.
void FormOpen(benchmark::State& state) {
  const ScratchFolder folder("velmoran-form-bench");
  const std::string deck =
      WriteLargeFormDeck(folder, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ScriptedServices services;
  const Settings settings;
  TFormView view(services, settings, nullptr);
  view.resize(720, 520);
  view.show();
  QApplication::processEvents();
  for (auto _ : state) {
    FormDeck form = ReadFormDeck(deck, DiskFileAccess(folder.File("")));
    view.Build(form, false);
    QApplication::processEvents();  // the window settles and paints
    state.PauseTiming();
    view.DisposeContent();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void FormOpen_floor(benchmark::State& state) {
  const ScratchFolder folder("velmoran-form-bench");
  const std::string deck =
      WriteLargeFormDeck(folder, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    FormDeck form = ReadFormDeck(deck, DiskFileAccess(folder.File("")));
    benchmark::DoNotOptimize(form);
  }
}

// 10,000 drop-downs; 100,000 directives with one drop-down in ten.
BENCHMARK(FormOpen)->Args({10000, 1})->Args({100000, 10})->Unit(benchmark::kMillisecond);
BENCHMARK(FormOpen_floor)->Args({10000, 1})->Args({100000, 10})->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool goals = AddGoal("FormOpen/10000/1", {Goal::Kind::kSeconds, 1.0}) &&
                                    AddGoal("FormOpen/100000/10", {Goal::Kind::kSeconds, 2.0});

}  // namespace
}  // namespace velmoran::bench
