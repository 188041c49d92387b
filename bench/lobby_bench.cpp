// The main thread's work in the lobby, with the sample tables: a frame at rest, the making of a lobby, and the worst
// frame while a window opens. A frame here runs the game, lays it out and lists what to draw; putting that on the
// screen is measured in frame_bench.cpp.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "online/assets/addressable_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"

namespace {

constexpr int kOpeningFrames = 30;

double ThreadMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// `cause` runs within the frame.
double TimeFrame(const Action& cause = {}) {
  const double start = ThreadMilliseconds();
  Call(cause);
  Engine::Current().Step();
  benchmark::DoNotOptimize(&Engine::Current().DrawScene());
  return ThreadMilliseconds() - start;
}

double WorstOpeningFrame(const Action& open) {
  double worst = TimeFrame(open);
  for (int frame = 1; frame < kOpeningFrames; ++frame) worst = std::max(worst, TimeFrame());
  return worst;
}

// With every decoration in the room.
struct GameInLobby {
  GameInLobby() {
    game.Start();
    test::BootToLobby();
    for (size_t index = 0; index < Screen().lobbyCollectItem.size(); ++index)
      DataManager::Ins()->AdjustItemCnt(LobbyUIComponent::kFirstDecorationItem + static_cast<int>(index), 1);
    Screen().CheckLobbyCollectItem();
    for (int frame = 0; frame < kOpeningFrames; ++frame) TimeFrame();
  }
  static LobbyUIComponent& Screen() { return *qirn::ui::GameUIComponent::Ins()->lobbyUIComponent; }

  test::HeadlessGame game;
};

void TimeFrames(benchmark::State& state) {
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(TimeFrame());
  std::ranges::sort(frames);
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}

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
