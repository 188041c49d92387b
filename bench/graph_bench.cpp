// Levels are found in time linear in the size of the graph, also in a ladder of diamonds, where the number of paths
// doubles with every rung. The floor is one pass over the nodes and their links.
#include <benchmark/benchmark.h>

#include "screens/timeline/node_list.h"

namespace {

using Timeline3::NodeData;

// Node 3k leads to 3k + 1 and 3k + 2, and both of those to 3k + 3.
std::vector<NodeData> Ladder(int count) {
  std::vector<NodeData> nodes;
  for (int id = 0; id < count; ++id) {
    NodeData& node = nodes.emplace_back(id);
    node.childIndexList = id % 3 == 0 ? std::vector{id + 1, id + 2} : std::vector{id - id % 3 + 3};
  }
  return nodes;
}

void GraphLevels(benchmark::State& state) {
  std::vector<NodeData> nodes = Ladder(static_cast<int>(state.range()));
  for (auto _ : state) benchmark::DoNotOptimize(Timeline3::AssignLevels(nodes));
  state.SetComplexityN(state.range());
}
BENCHMARK(GraphLevels)
    ->ArgName("nodes")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void GraphLevelsFloor(benchmark::State& state) {
  const std::vector<NodeData> nodes = Ladder(static_cast<int>(state.range()));
  for (auto _ : state) {
    std::vector<int> depths(nodes.size() + 3);
    for (const NodeData& node : nodes) {
      for (const int child : node.childIndexList) depths[child] = depths[node.index] + 1;
    }
    benchmark::DoNotOptimize(depths);
  }
}
BENCHMARK(GraphLevelsFloor)->ArgName("nodes")->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
