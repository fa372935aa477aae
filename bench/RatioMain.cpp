// Runs the benchmarks and prints, for every benchmark "X" with a floor
// "X_floor", the ratio of their times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratios to the floor measured in the same run:\n");
    for (const auto& [name, time] : times_) {
      const std::string floorName = FloorName(name);
      auto floor = times_.find(floorName);
      if (floorName == name || floor == times_.end() || floor->second <= 0) continue;
      std::printf("  %-50s %8.2f\n", name.c_str(), time / floor->second);
    }
  }

 private:
  // "Search/100000" has the floor "Search_floor/100000".
  static std::string FloorName(const std::string& name) {
    const std::size_t slash = name.find('/');
    const std::string head = name.substr(0, slash);
    if (head.size() > 6 && head.compare(head.size() - 6, 6, "_floor") == 0) return name;
    return head + "_floor" + (slash == std::string::npos ? "" : name.substr(slash));
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
