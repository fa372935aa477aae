// Opening a large output file in the viewer (mapping it and indexing its
// lines, then painting what is in sight), against reading it once: the least
// any opening must do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <cstring>
#include <fstream>

#include "BenchDecks.h"
#include "RatioReporter.h"
#include "ui/shell/LargeTextView.h"

namespace velmoran::bench {
namespace {

// An output file of about `megabytes` MB of numeric rows.
std::string WriteOutputFile(const ScratchFolder& folder, long megabytes) {
  const std::string name = folder.File("LONG.OUT");
  std::ofstream out(name, std::ios::binary);
  std::string row;
  const long target = megabytes << 20;
  for (long written = 0, step = 0; written < target; ++step) {
    row = std::to_string(step) + " 21.345 18.2 0.00125 1.0E+03 -4.5 17.75 22.125 0.5 1.25\r\n";
    out << row;
    written += static_cast<long>(row.size());
  }
  return name;
}

void ViewerOpen(benchmark::State& state) {
  const ScratchFolder folder("velmoran-viewer-bench");
  const QString file = QString::fromStdString(WriteOutputFile(folder, state.range(0)));
  for (auto _ : state) {
    TLargeTextView view;
    view.resize(720, 520);
    if (!view.Open(file)) state.SkipWithError("the file did not open");
    view.show();
    QApplication::processEvents();  // painted
    state.counters["index_MB"] = static_cast<double>(view.File()->Lines().MemoryBytes()) / (1 << 20);
  }
}

void ViewerOpen_floor(benchmark::State& state) {
  const ScratchFolder folder("velmoran-viewer-bench");
  const QString name = QString::fromStdString(WriteOutputFile(folder, state.range(0)));
  for (auto _ : state) {
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    const uchar* bytes = file.map(0, file.size());
    // One pass over the bytes, as any reading of the file makes.
    std::size_t lines = 0;
    const char* at = reinterpret_cast<const char*>(bytes);
    const char* end = at + file.size();
    while (at < end) {
      const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
      if (!found) break;
      ++lines;
      at = static_cast<const char*>(found) + 1;
    }
    benchmark::DoNotOptimize(lines);
  }
}

// 1 GB, as a long run writes; the goal is one second.
BENCHMARK(ViewerOpen)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ViewerOpen_floor)->Arg(1024)->Unit(benchmark::kMillisecond)->Iterations(3);

[[maybe_unused]] const bool goals = AddGoal("ViewerOpen/1024/iterations:3", {Goal::Kind::kSeconds, 1.0});

}  // namespace
}  // namespace velmoran::bench
