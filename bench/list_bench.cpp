// A frame of scrolling costs the same however long the list is: 10,000 cells may take 1.5 times what 100 do.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/graphics/draw_list.h"
#include "engine/scene/scene.h"
#include "tests/support/numbered_list.h"
#include "tests/support/test_calendar.h"

namespace {

void ScrollList(benchmark::State& state) {
  constexpr float kUnitsPerFrame = 40;
  Engine engine({.display = {.headless = true}, .manualClock = true, .calendarStart = test::calendar::UnixNow()});
  RecyclingList& list =
      *test::NumberedList::AddTo(Scene::Root().AddChild("List"), static_cast<int>(state.range())).list;
  list.Reload();
  for (auto _ : state) {
    list.SetScrollPosition(std::fmod(list.ScrollPosition() + kUnitsPerFrame, list.ScrollSize()));
    engine.Step();
    benchmark::DoNotOptimize(engine.DrawScene());
  }
}
BENCHMARK(ScrollList)->ArgName("cells")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
