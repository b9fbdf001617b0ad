// A console reporter that also prints each benchmark's time as a ratio to a
// baseline benchmark of the same run.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // pairs: (benchmark name, baseline benchmark name).
  TRatioReporter(std::vector<std::pair<std::string, std::string>> pairs, OutputOptions options)
      : ConsoleReporter(options), pairs_(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
        seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf(
        "\nRatios of the timed figure (real or processor time, as the benchmark says), same "
        "run:\n");
    for (const auto& [name, base] : pairs_) {
      const auto n = seconds_.find(name);
      const auto b = seconds_.find(base);
      if (n == seconds_.end() || b == seconds_.end() || b->second == 0) continue;
      std::printf("  %-28s / %-28s = %7.3f\n", name.c_str(), base.c_str(), n->second / b->second);
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> pairs_;
  std::map<std::string, double> seconds_;
};

// benchmark's own main, with the reporter above.
inline int RunWithRatios(int argc, char** argv,
                         std::vector<std::pair<std::string, std::string>> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colour only on a terminal, as benchmark's own reporter does by default.
  TRatioReporter reporter(std::move(pairs), isatty(STDOUT_FILENO)
                                                ? benchmark::ConsoleReporter::OO_Defaults
                                                : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
