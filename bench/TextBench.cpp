// Searching and splitting a large deck, against the plain standard-library
// operations that bound them from below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "core/common/TextFile.h"
#include "core/common/TextSearch.h"

namespace {

// Each line is a formula with a numbered name. The only line holding the sought word comes last,
// so a search must scan the whole text.
std::string LargeDeck(int lines) {
  std::string deck;
  for (int i = 0; i < lines; ++i) deck += "TAU" + std::to_string(i) + " = 8.5 * SIN(TIME/24) + COS(TIME)\r\n";
  deck += "NEEDLE = 1\r\n";
  return deck;
}

void Search(benchmark::State& state) {
  const std::string deck = LargeDeck(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Searches for lower-case "needle" against the upper-case NEEDLE in the deck, so the search
    // must ignore letter case to find it.
    auto hit = velmoran::SearchEditText(deck, {0, 0}, "needle", {});
    benchmark::DoNotOptimize(hit);
  }
}

void Search_floor(benchmark::State& state) {
  const std::string deck = LargeDeck(static_cast<int>(state.range(0)));
  const std::string needle = "NEEDLE";
  for (auto _ : state) {
    // A case-insensitive scan with the standard library.
    auto hit = std::search(deck.begin(), deck.end(), needle.begin(), needle.end(),
                           [](char a, char b) { return (a & ~0x20) == (b & ~0x20); });
    benchmark::DoNotOptimize(hit);
  }
}

// Splits the deck into its text and line layout, then joins them back, so the round trip is what
// is timed.
void SplitAndJoin(benchmark::State& state) {
  const std::string deck = LargeDeck(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const velmoran::EditorText text = velmoran::SplitTextFile(deck);
    std::string back = velmoran::JoinTextFile(text.text, text.layout);
    benchmark::DoNotOptimize(back);
  }
}

void SplitAndJoin_floor(benchmark::State& state) {
  const std::string deck = LargeDeck(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Two string copies stand for the least a split and a join must do: read every byte, then
    // write every byte again.
    std::string copy = deck;  // two passes over the bytes at least
    std::string again = copy;
    benchmark::DoNotOptimize(again);
  }
}

BENCHMARK(Search)->Arg(100000);
BENCHMARK(Search_floor)->Arg(100000);
BENCHMARK(SplitAndJoin)->Arg(100000);
BENCHMARK(SplitAndJoin_floor)->Arg(100000);

}  // namespace
