// The main thread's work in the lobby, with the sample tables: a frame at rest, the making of a lobby, and the worst
// frame while a window opens.
#include "bench/lobby_frames.h"
#include "online/assets/addressable_manager.h"

namespace {

using namespace bench;

void LobbyFrame(benchmark::State& state) {
  const GameInLobby lobby;
  TimeFrames(state);
}
BENCHMARK(LobbyFrame)->Iterations(3000)->Unit(benchmark::kMillisecond);

// The floor: the same game with the lobby taken away.
void LobbyFrameFloor(benchmark::State& state) {
  const GameInLobby lobby;
  lobby.Screen().Object().Destroy();
  TimeFrames(state);
}
BENCHMARK(LobbyFrameFloor)->Iterations(3000)->Unit(benchmark::kMillisecond);

void LobbyOpening(benchmark::State& state) {
  const GameInLobby lobby;
  double worst = 0;
  for (auto _ : state) worst = std::max(worst, WorstOpeningFrame([] { AddressableManager::Ins()->CreateLobbyUI(); }));
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(LobbyOpening)->Iterations(20)->Unit(benchmark::kMillisecond);

// A window's first opening, which is its dearest.
void OpeningFromLobby(benchmark::State& state, const char* button) {
  const GameInLobby lobby;
  const Ref<Button> target = test::FindVisible(button)->Get<Button>();
  for (auto _ : state) state.counters["worst_frame_ms"] = WorstOpeningFrame([&] { target->onClick.Raise(); });
}

[[maybe_unused]] const bool kOpeningsRegistered = [] {
  for (const char* button :
       {"Bag", "Affection", "Album", "SideStories", "Shop", "Mail", "Settings", "Recommend", "LobbyAd", "Offerwall"}) {
    benchmark::RegisterBenchmark(fmt::format("OpeningFromLobby/{}", button).c_str(), OpeningFromLobby, button)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
