#pragma once

// Reports the benchmarks and then, for every benchmark "X" with a floor
// "X_floor", the ratio of their times; benchmarks with a goal print it beside
// their ratio or time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace velmoran::bench {

// A goal: a ratio to the floor, or seconds for one iteration, to stay below.
struct Goal {
  enum class Kind { kRatio, kSeconds } kind = Kind::kRatio;
  double limit = 0;
};

inline std::map<std::string, Goal>& Goals() {
  static std::map<std::string, Goal> goals;
  return goals;
}

// Registers a goal for a benchmark's full name, e.g. "FormDeckWrite/20000".
inline bool AddGoal(const std::string& name, Goal goal) {
  Goals()[name] = goal;
  return true;
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
      cpuSeconds_[run.benchmark_name()] = run.cpu_accumulated_time / static_cast<double>(run.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nratios to the floor measured in the same run:\n");
    for (const auto& [name, time] : seconds_) {
      const auto floor = seconds_.find(FloorName(name));
      if (FloorName(name) == name || floor == seconds_.end() || floor->second <= 0) continue;
      const double ratio = time / floor->second;
      // On a machine shared with other work the processor times tell more.
      const double cpuFloor = cpuSeconds_[FloorName(name)];
      const double cpuRatio = cpuFloor > 0 ? cpuSeconds_[name] / cpuFloor : 0;
      std::printf("  %-50s %8.2f (cpu %.2f)%s\n", name.c_str(), ratio, cpuRatio,
                  GoalText(name, Goal::Kind::kRatio, ratio).c_str());
    }
    bool timed = false;
    for (const auto& [name, time] : seconds_) {
      const std::string goal = GoalText(name, Goal::Kind::kSeconds, time);
      if (goal.empty()) continue;
      if (!timed) std::printf("\ntimes against their goals:\n");
      timed = true;
      std::printf("  %-50s %8.3f s%s\n", name.c_str(), time, goal.c_str());
    }
    std::fflush(stdout);
  }

 private:
  // "Search/100000" has the floor "Search_floor/100000".
  static std::string FloorName(const std::string& name) {
    const std::size_t slash = name.find('/');
    const std::string head = name.substr(0, slash);
    if (head.size() > 6 && head.compare(head.size() - 6, 6, "_floor") == 0) return name;
    return head + "_floor" + (slash == std::string::npos ? "" : name.substr(slash));
  }

  static std::string GoalText(const std::string& name, Goal::Kind kind, double value) {
    const auto goal = Goals().find(name);
    if (goal == Goals().end() || goal->second.kind != kind) return {};
    char text[96];
    std::snprintf(text, sizeof text, "   goal below %.2f%s: %s", goal->second.limit,
                  kind == Goal::Kind::kSeconds ? " s" : "", value < goal->second.limit ? "met" : "MISSED");
    return text;
  }

  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpuSeconds_;
};

// Runs the benchmarks named on the command line with the ratio reporter.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmoran::bench
