// A stage-like frame and a still screen, each beside a bare SDL program that does the same, and the cost of laying
// text out. Both sides draw into a 540 x 960 window of the offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/engine.h"
#include "engine/graphics/bitmap.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr Vec2 kFigureSize{720, 1400};
constexpr float kFigureXs[] = {-300, 0, 300};
constexpr Vec2 kBoxSize{1000, 480};
constexpr int kGlyphs = 150;
constexpr int kStillFrames = 120;

// 150 glyphs, without the spaces.
std::string Line() {
  std::string line;
  for (int i = 0; i < 5; ++i) line += "별빛 우체국에서 온 편지, <color=#fc6>Ação</color> and a quiet reply. ";
  return line;
}

Bitmap Background(Vec2 size) { return {static_cast<int>(size.x), static_cast<int>(size.y), {40, 60, 120, 255}}; }

Bitmap Figure(Vec2 size) {
  Bitmap figure(static_cast<int>(size.x), static_cast<int>(size.y));
  for (int y = 0; y < figure.height; ++y)
    std::fill_n(&figure.At(figure.width / 4, y), figure.width / 2, Pixel{220, 160, 140, 255});
  return figure;
}

struct OffscreenDriver {
  OffscreenDriver() { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE); }
  ~OffscreenDriver() { SDL_ResetHint(SDL_HINT_VIDEODRIVER); }
};

class Stage {
 public:
  Stage() {
    SceneObject& root = Scene::Root();
    root.AddChild("Background").Add<Image>(Picture("background.png", Background({1080, 1920})));
    for (const float x : kFigureXs) {
      figures.emplace_back(root.AddChild("Figure", Place::Centered(kFigureSize, {x, 0})));
      figures.back()->Add<Image>(Picture(fmt::format("figure{}.png", x), Figure(kFigureSize)));
    }
    SceneObject& box = root.AddChild("Box", Place::At(Anchor::Bottom, {0, 40}, kBoxSize));
    box.Add<Image>(Sprite::Rounded(32), kBlack.WithAlpha(0.7f));
    text = box.AddChild("Line", Place::Fill(Insets::All(30))).Add<Text>(Line(), TextStyle{.align = Anchor::TopLeft});
    for (int frame = 0; frame < 5; ++frame) engine.Step();
  }

  OffscreenDriver driver;
  test::TempDir folder;
  Engine engine{
      {.display = {.size = {kWidth, kHeight}}, .manualClock = true, .calendarStart = test::calendar::UnixNow()}};
  std::vector<Ref<SceneObject>> figures;
  Ref<Text> text;

 private:
  Sprite Picture(const std::string& name, const Bitmap& bitmap) {
    bitmap.SavePng(folder / name);
    return Sprite::FromFile(name, folder / name);
  }
};

class BareWindow {
 public:
  BareWindow() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("", 0, 0, kWidth, kHeight, 0);
    renderer = SDL_CreateRenderer(window, -1, 0);
  }
  ~BareWindow() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The renderer owns it.
  SDL_Texture* Upload(const Bitmap& bitmap) const {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
    SDL_UpdateTexture(texture, nullptr, bitmap.pixels.data(), bitmap.width * 4);
    SDL_SetTextureBlendMode(texture, bitmap.IsOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
  }

  static void DrainEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) continue;
  }

  OffscreenDriver driver;
  SDL_Window* window;
  SDL_Renderer* renderer;
};

// The figures sway and the line is laid out anew on every frame, as while it is being typed.
void StageFrame(benchmark::State& state) {
  Stage stage;
  for (const auto& figure : stage.figures) tween::MoveY(*figure, 40, 1).SetLoops(Tween::kForever, LoopType::Yoyo);
  const std::string lines[] = {Line(), Line() + " "};
  size_t frame = 0;
  for (auto _ : state) {
    stage.text->SetText(lines[++frame % 2]);
    stage.engine.Step();
    stage.engine.GetDisplay().WaitUntilDrawn();
  }
}
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void StageFrameFloor(benchmark::State& state) {
  const BareWindow bare;
  SDL_Texture* background = bare.Upload(Background({kWidth, kHeight}));
  std::vector<SDL_Texture*> figures;
  for (size_t i = 0; i < std::size(kFigureXs); ++i) figures.push_back(bare.Upload(Figure(kFigureSize / 2)));
  SDL_Texture* glyphs = bare.Upload(Figure({256, 256}));
  SDL_SetRenderDrawBlendMode(bare.renderer, SDL_BLENDMODE_BLEND);
  std::vector<SDL_Vertex> quads;
  for (int i = 0; i < kGlyphs; ++i) {
    const Vec2 cell{static_cast<float>(i % 30), static_cast<float>(i / 30)};
    for (const Vec2 corner : {Vec2{0, 0}, {15, 0}, {15, 17}, {0, 0}, {15, 17}, {0, 17}}) {
      const Vec2 at = Vec2{35, 715} + cell * Vec2{15, 26} + corner;
      const Vec2 uv = (cell * 7 + corner) / 256;
      quads.push_back({{at.x, at.y}, {255, 255, 255, 255}, {uv.x, uv.y}});
    }
  }
  float sway = 0;
  for (auto _ : state) {
    BareWindow::DrainEvents();
    sway = std::fmod(sway + 0.3f, 20.0f);
    SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 180);
    SDL_RenderClear(bare.renderer);
    SDL_RenderCopy(bare.renderer, background, nullptr, nullptr);
    for (size_t i = 0; i < figures.size(); ++i) {
      const Vec2 corner = (Vec2{1080 + 2 * kFigureXs[i], 1920} - kFigureSize) / 4;
      const SDL_FRect area{corner.x, corner.y - sway, kFigureSize.x / 2, kFigureSize.y / 2};
      SDL_RenderCopyF(bare.renderer, figures[i], nullptr, &area);
    }
    const SDL_FRect box{20, 700, kBoxSize.x / 2, kBoxSize.y / 2};
    SDL_RenderFillRectF(bare.renderer, &box);
    SDL_RenderGeometry(bare.renderer, glyphs, quads.data(), static_cast<int>(quads.size()), nullptr, 0);
    SDL_RenderPresent(bare.renderer);
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(bare.renderer, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }
}
BENCHMARK(StageFrameFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class Run>
void ReportCoreShare(benchmark::State& state, Run run) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    run();
    const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - start;
    state.counters["percent_of_core"] =
        100.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / passed.count();
  }
}

void StillScreen(benchmark::State& state) {
  Stage stage;
  stage.engine.GetDisplay().WaitUntilDrawn();
  stage.engine.onFrame.Add(stage.engine, [&, frames = 0]() mutable {
    if (++frames == kStillFrames) stage.engine.Quit();
  });
  ReportCoreShare(state, [&] { stage.engine.Run(); });
}
BENCHMARK(StillScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

void StillScreenFloor(benchmark::State& state) {
  const BareWindow bare;
  ReportCoreShare(state, [] {
    for (int frame = 0; frame < kStillFrames; ++frame) {
      BareWindow::DrainEvents();
      std::this_thread::sleep_for(std::chrono::duration<float>(Engine::kFrameSeconds));
    }
  });
}
BENCHMARK(StillScreenFloor)->Unit(benchmark::kMillisecond)->Iterations(1);

void LayOutLine(benchmark::State& state) {
  const Engine engine({.display = {.headless = true}});
  const std::string line = Line();
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout(line, {}, 940).Size());
}
BENCHMARK(LayOutLine)->Unit(benchmark::kMicrosecond);

}  // namespace
