// Reading a large engine output file into columns, against a bare
// from_chars loop over the same bytes (read whole, no line counting, no
// minimum and maximum): the parse itself is the floor.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchDecks.h"
#include "RatioReporter.h"
#include "core/plot/ColumnTable.h"

namespace velmoran::bench {
namespace {

// Columns per row: TIME followed by Q2 through Q10.
constexpr int kColumns = 10;

// A names line, a units line and `rows` rows of numbers as the engine prints them.
const std::string& LargePlotFile(int rows) {
  // These statics keep one file per process. A second call with the same row count returns the
  // name without writing again. A different count writes a new file beside the old one, and the
  // folder is removed at program exit.
  static const ScratchFolder folder("velmoran-plot-bench");
  static std::string written;
  static int writtenRows = 0;
  if (writtenRows == rows) return written;
  written = folder.File("LARGE" + std::to_string(rows) + ".PLT");
  std::FILE* file = std::fopen(written.c_str(), "wb");
  std::string text = "TIME";
  for (int c = 2; c <= kColumns; ++c) text += " Q" + std::to_string(c);
  text += "\r\nh";
  for (int c = 2; c <= kColumns; ++c) text += " kW";
  text += "\r\n";
  char number[32];
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      // Column 0 is time in steps of 0.25. The others repeat every 997 rows, are shifted by 17.5
      // per column and get a small term from r % 13. Example: r = 4, c = 2 gives 5.5 - 35 + 0.004
      // = -29.496.
      const double value = c == 0 ? r * 0.25 : (r % 997) * 1.375 - c * 17.5 + (r % 13) * 1.0E-3;
      // The leading blank separates columns. n is the count of characters written, used to append
      // without the terminating zero.
      const int n = std::snprintf(number, sizeof number, c == 0 ? "%.2f" : " %.6E", value);
      text.append(number, static_cast<std::size_t>(n));
    }
    text += "\r\n";
    // Writes out once the buffer passes 1 MiB, so a million rows never sit in one string.
    if (text.size() > (1u << 20)) {
      std::fwrite(text.data(), 1, text.size(), file);
      text.clear();
    }
  }
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  writtenRows = rows;
  return written;
}

void ReadPlt(benchmark::State& state) {
  const std::string& file = LargePlotFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ColumnTable table = velmoran::ReadPlt(file);
    // A wrong row count means the timing measured a partial read, so the run is marked as failed.
    if (table.rowCount != state.range(0)) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(table);
  }
}

void ReadPlt_floor(benchmark::State& state) {
  const std::string& file = LargePlotFile(static_cast<int>(state.range(0)));
  const auto rows = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    // The bytes in one read into one allocation.
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file)), '\0');
    std::FILE* in = std::fopen(file.c_str(), "rb");
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    std::vector<std::vector<double>> columns(kColumns, std::vector<double>(rows));
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    // Steps past two line feeds to skip the names line and the units line.
    for (int skip = 0; skip < 2; ++skip) at = static_cast<const char*>(std::memchr(at, '\n', end - at)) + 1;
    for (std::size_t r = 0; r < rows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        while (at < end && static_cast<unsigned char>(*at) <= ' ') ++at;
        double value = 0;
        at = std::from_chars(at, end, value).ptr;
        columns[static_cast<std::size_t>(c)][r] = value;
      }
    }
    benchmark::DoNotOptimize(columns);
  }
}

BENCHMARK(ReadPlt)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPlt_floor)->Arg(1000000)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool goal = AddGoal("ReadPlt/1000000", {Goal::Kind::kRatio, 1.2});

}  // namespace
}  // namespace velmoran::bench
