// The visual-novel stage. Skipping 2,000 rows may take 100 ms and grows linearly; a busy frame may take 1 ms at the
// 99th percentile (without rasterising); and no frame that loads a picture may take 16 ms of the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "engine/graphics/draw_list.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_ui_component.h"
#include "tests/story/vn_test.h"

namespace {

using C = Command;
using P = Parameter;

class Game {
 public:
  Game() {
    game.Start();
    test::Boot();
  }

  static VNUIComponent& Vn() { return *qirn::ui::GameUIComponent::Ins()->chatUIComponent->vnUIComponent; }

 private:
  test::HeadlessGame game;
};

// On a manual clock a frame waits for the loads in flight, so frames are timed by the main thread's own processor time.
class FrameTimes {
 public:
  template <class Work>
  void Time(Work work) {
    const double start = ThreadMicroseconds();
    work();
    frames.push_back(ThreadMicroseconds() - start);
  }

  void Report(benchmark::State& state) {
    std::ranges::sort(frames);
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    state.counters["max_us"] = frames.back();
  }

 private:
  static double ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
  }

  std::vector<double> frames;
};

void StepAndList() {
  Engine::Current().Step();
  benchmark::DoNotOptimize(Engine::Current().DrawScene());
}

// Of every twenty rows, sixteen are lines; the others are two entrances, a condition and a stat gain.
std::vector<test::ScriptRow> LongScene(int count) {
  std::vector<test::ScriptRow> rows;
  for (int i = 1; i <= count; ++i) {
    const int portrait = (i / 2 % 2 ? test::kNara : test::kIlan) + i % 5;
    if (i % 20 == 5) {
      rows.push_back(test::Silent(i, {{C::BiggerOrEqual, P::Stat, "0,0"}}));
    } else if (i % 20 == 15) {
      rows.push_back(test::Silent(i, {{C::Add, P::Stat, "1,1"}}));
    } else if (i % 10 == 0) {
      rows.push_back(test::Figure(i, portrait, {C::In, i % 20 ? P::Left : P::Right}));
    } else {
      rows.push_back(
          test::Talk(i, fmt::format("Line {} of a scene that goes on for rather longer than it should.", i), portrait));
    }
  }
  rows.push_back(test::Choice(count + 1));
  return rows;
}

void VnSkip(benchmark::State& state) {
  const Game game;
  const std::vector<test::ScriptRow> rows = LongScene(static_cast<int>(state.range()));
  for (auto _ : state) {
    state.PauseTiming();
    test::StartScript(rows);
    test::Wait(0.2f);
    state.ResumeTiming();
    Game::Vn().SkipProc();
  }
  if (test::CurrentRow() != rows.back().num) state.SkipWithError("the skip stopped early");
  state.SetComplexityN(state.range());
}
// The skip should take a time in proportion to the rows that it passes: RMS says how well a straight line fits.
BENCHMARK(VnSkip)
    ->ArgName("rows")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Iterations(5)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Three figures, rain and a line typing. The floor is the same stage with nothing moving.
void VnFrame(benchmark::State& state) {
  const bool isBusy = state.range() != 0;
  const Game game;
  std::vector rows{
      test::Silent(20, {{C::Set, P::VnBackground, "harbor"}, {C::Set, P::VnBackgroundEffect, isBusy ? "rain" : ""}}),
      test::Figure(30, test::kNara, {C::In, P::Left}), test::Figure(40, test::kIlan, {C::In, P::Right}),
      test::Figure(50, test::kTeo, {C::In, P::Center})};
  for (int i = 0; i < 30; ++i) {
    rows.push_back(
        test::Talk(100 + i,
                   "Every morning I climb 190 steps and take down my hair. The keeper is <i>late</i> for work, and "
                   "the town sets its watches by it.",
                   i % 2 ? test::kTeo : test::kNara));
  }
  test::StartScript(rows);
  test::WaitForRow(100);
  test::Wait(10);
  FrameTimes frames;
  for (auto _ : state) {
    if (isBusy && !Game::Vn().vNTalkBoxUIComponent->isCanDirect) Game::Vn().OnVnDirect();
    frames.Time(StepAndList);
  }
  frames.Report(state);
}
BENCHMARK(VnFrame)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Each iteration puts a background and an illustration on the stage that have not been shown before.
void VnPictureLoad(benchmark::State& state) {
  const Game game;
  test::StartScript({test::Talk(20, "Look.")});
  test::Wait(5);
  const std::array backgrounds{"archive", "attic", "bakery", "dawn", "festival", "lighthouse", "storm", "street"};
  FrameTimes frames;
  int shown = 0;
  for (auto _ : state) {
    frames.Time([&] {
      Game::Vn().vNImageUIComponent->SetBackGroundImg(backgrounds.at(shown));
      Game::Vn().vNImageUIComponent->SetVnillustImg(fmt::format("cg_end{}", shown));
      StepAndList();
    });
    for (int frame = 0; frame < 10; ++frame) frames.Time(StepAndList);
    ++shown;
  }
  frames.Report(state);
}
BENCHMARK(VnPictureLoad)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
