// A whole playthrough may peak 120 MB above a bare SDL window, and memory must not grow over trips to the story.
#include <benchmark/benchmark.h>

#include "tests/support/child_process.h"
#include "tests/support/game/headless_game.h"

namespace {

// Runs the probe as a child process, so the benchmark's own memory stays out of the figures, and
// returns one number for each line printed. The host is declared first and so destroyed last: its
// server is there for as long as the child.
std::vector<double> Probe(const std::string& mode) {
  test::HeadlessGame host;
  const test::ChildProcess probe({EngineOptions::BuildFolder("bin") / "memory-probe", mode, host.Backend().Url()});
  std::vector<double> megabytes;
  while (const std::optional<std::string> line = probe.ReadLine()) megabytes.push_back(std::stod(*line));
  return megabytes;
}

void PeakMemoryOfAPlaythrough(benchmark::State& state) {
  for (auto _ : state) {
    // A peak never falls within a process, so the floor and the playthrough each get a fresh one.
    const double floor = Probe("bare").at(0);
    const double peak = Probe("playthrough").at(0);
    state.counters = {{"floor_MB", floor}, {"peak_MB", peak}, {"above_floor_MB", peak - floor}};
  }
}
BENCHMARK(PeakMemoryOfAPlaythrough)->Iterations(1)->Unit(benchmark::kSecond);

void MemoryOverFiftyTrips(benchmark::State& state) {
  for (auto _ : state) {
    // Two lines come back: after 10 trips, and after 50 more.
    const std::vector<double> resident = Probe("trips");
    state.counters = {{"before_MB", resident.at(0)}, {"after_MB", resident.at(1)}};
  }
}
BENCHMARK(MemoryOverFiftyTrips)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
