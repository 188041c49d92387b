// From launch to the first drawn frame, and to a returning player's tappable title, on the real clock. The window is
// the offscreen driver's. Loading the program itself is not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "data/tables/table_files.h"
#include "framework/title/loading_ui_component.h"
#include "services/service_config.h"
#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"

namespace {

using Clock = std::chrono::steady_clock;

// What the start-up waits on purpose: a second each after the built-in texts, the common tables and the chapter, and a
// frame for each table file.
double PausesSeconds() { return 3 + static_cast<double>(table_files::Common().size() + 2) * Engine::kFrameSeconds; }

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

EngineOptions Launch(const std::filesystem::path& dataFolder) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return {.dataFolder = dataFolder};
}

void DrawFrame(Engine& engine) {
  engine.Step();
  engine.GetDisplay().WaitUntilDrawn();
}

// The floor: an engine that draws an empty scene.
void FirstFrameFloor(benchmark::State& state) {
  for (auto _ : state) {
    const test::TempDir folder;
    const auto start = Clock::now();
    Engine engine(Launch(folder / "data"));
    DrawFrame(engine);
    state.SetIterationTime(SecondsSince(start));
  }
}
BENCHMARK(FirstFrameFloor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void FirstFrame(benchmark::State& state) {
  test::HeadlessGame game;
  const auto config = services::ServiceConfig::Load({}, game.Backend().Url());
  for (auto _ : state) {
    const test::TempDir folder;
    const auto start = Clock::now();
    Engine engine(Launch(folder / "data"));
    BuildScene(SceneKind::Game, config);
    DrawFrame(engine);
    state.SetIterationTime(SecondsSince(start));
  }
  state.counters["budget_ms"] = 500;
}
BENCHMARK(FirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void ReturningPlayersTitle(benchmark::State& state) {
  test::HeadlessGame game;
  game.Start();
  test::BootToTitle();
  game.Quit();
  const auto config = services::ServiceConfig::Load({}, game.Backend().Url());
  for (auto _ : state) {
    const auto start = Clock::now();
    Engine engine(Launch(game.DataFolder()));
    BuildScene(SceneKind::Game, config);
    double seconds = 0;
    engine.onFrame.Add(engine, [&] {
      if (seconds == 0 && qirn::ui::LoadingUIComponent::Ins()->IsInteractable()) seconds = SecondsSince(start);
      if (seconds > 0 || SecondsSince(start) > 10 * PausesSeconds()) engine.Quit();
    });
    engine.Run();
    if (seconds == 0) return state.SkipWithError("the title never became tappable");
    state.SetIterationTime(seconds);
  }
  state.counters["floor_ms"] = PausesSeconds() * 1000;
  state.counters["budget_ms"] = PausesSeconds() * 1000 + 500;
}
BENCHMARK(ReturningPlayersTitle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
