// Reading a large form deck into a form, against splitting its lines.
#include <benchmark/benchmark.h>

#include <string>

#include "core/common/Files.h"
#include "core/formdeck/DeckParser.h"

namespace {

// Builds the deck as lines in memory: three header lines, then one constant line and one input
// line per input, then END. For 2 inputs that is 3 + 2 × 2 + 1 = 8 lines. There are no drop-downs,
// so nothing in it names a data file.
std::vector<std::string> LargeFormDeck(int inputs) {
  std::vector<std::string> lines = {"*PANORA", "*|*A large form", "CONSTANTS " + std::to_string(inputs)};
  for (int i = 0; i < inputs; ++i) {
    const std::string n = std::to_string(i);
    std::string constant = "C";
    constant.append(n).append(" = ").append(n).append(".5");
    std::string input = "*|Input ";
    input.append(n).append("|m|ft|0|3.2808|0|1E6|").append(n);
    lines.push_back(std::move(constant));
    lines.push_back(std::move(input));
  }
  lines.push_back("END");
  return lines;
}

// Answers every lookup with no file, so the timed parse never touches the disk.
class NoFiles : public velmoran::DeckFileAccess {
 public:
  std::optional<std::string> Find(std::string_view) const override { return std::nullopt; }
  std::optional<std::string> Read(std::string_view) const override { return std::nullopt; }
};

void ParseFormDeck(benchmark::State& state) {
  const auto lines = LargeFormDeck(static_cast<int>(state.range(0)));
  const NoFiles files;
  for (auto _ : state) {
    velmoran::FormDeck deck = velmoran::ParseFormDeck(lines, files);
    benchmark::DoNotOptimize(deck);
  }
}

// The lines are joined with CR LF once, outside the loop, so only the split itself is timed.
void ParseFormDeck_floor(benchmark::State& state) {
  const auto lines = LargeFormDeck(static_cast<int>(state.range(0)));
  const std::string text = velmoran::JoinLinesCrLf(lines);
  for (auto _ : state) {
    // Splitting the file into lines: what any reading of it costs.
    auto split = velmoran::SplitLines(text);
    benchmark::DoNotOptimize(split);
  }
}

BENCHMARK(ParseFormDeck)->Arg(50000);
BENCHMARK(ParseFormDeck_floor)->Arg(50000);

}  // namespace
