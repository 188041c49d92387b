// The game in its lobby, and the main thread's work on its frames. A frame here runs the game, lays it out and lists
// what to draw; putting that on the screen is measured in frame_bench.cpp.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "screens/lobby/lobby_ui_component.h"
#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"

namespace bench {

inline constexpr int kOpeningFrames = 240;  // some windows open behind a fade

inline double ThreadMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// `cause` runs within the frame.
inline double TimeFrame(const Action& cause = {}) {
  const double start = ThreadMilliseconds();
  Call(cause);
  Engine::Current().Step();
  benchmark::DoNotOptimize(&Engine::Current().DrawScene());
  return ThreadMilliseconds() - start;
}

inline double WorstOpeningFrame(const Action& open) {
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

inline void TimeFrames(benchmark::State& state) {
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(TimeFrame());
  std::ranges::sort(frames);
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
}

}  // namespace bench
