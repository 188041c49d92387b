/*
 * Advances the application frame by frame and fits a canvas of layout units to the window. `Run`
 * paces frames on the real clock and hands each to `Step`, which takes input, updates, lays out,
 * draws and destroys in a fixed order. `FitCanvas` sets `canvasToPixels`; drawing uses it
 * forwards, and event positions go through its inverse. A quit is just noted in `quitAsked` until
 * the end of `Step`, so the frame in progress still finishes.
 */
#include "engine/engine.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/draw_state.h"
#include "engine/motion/routine_scheduler.h"
#include "engine/motion/tween_state.h"
#include "engine/os/main_queue.h"
#include "engine/os/random.h"
#include "engine/os/time.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"

inline namespace engine {
namespace {

// A longer frame counts as this long, so a stall is never made up for.
constexpr float kLongestFrameSeconds = 0.1f;
// A layout that sizes a parent after its children were placed needs a second pass.
constexpr int kMostLayoutPasses = 3;

Engine* current = nullptr;

}  // namespace

std::filesystem::path EngineOptions::BuildFolder(std::string_view name) {
  // Two steps up from the program: for /x/build/bin/app and "assets" this gives /x/build/assets.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / name;
}

Engine::Engine(EngineOptions engineOptions)
    : options(std::move(engineOptions)), drawList(std::make_unique<DrawList>()), waitsForWork(options.manualClock) {
  if (current) throw std::logic_error("only one engine can exist at a time");
  // True only when the folder was created just now, so an existing one keeps its permissions.
  if (!options.dataFolder.empty() && std::filesystem::create_directories(options.dataFolder)) {
    std::filesystem::permissions(options.dataFolder, std::filesystem::perms::owner_all);
  }
  display = std::make_unique<Display>(options.display);
  // A display that cannot be opened throws before this, which leaves `current` null for another
  // try.
  current = this;
  detail::OpenLocals();
  if (options.seed) Random::Seed(*options.seed);
  MainQueue::Current();
  FitCanvas();
}

// The scene, routines and tweens go while the `Local` state they are reached through still exists.
// `current` is cleared last, and the display, a member, outlives this whole body.
Engine::~Engine() {
  Scene::Current().Clear();
  Local<RoutineScheduler>().Clear();
  Local<TweenRunner>().Clear();
  drawList.reset();
  Expire();
  detail::DestroyLocals();
  current = nullptr;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no engine exists");
  return *current;
}

// At least 1, because `Run` divides by it.
void Engine::SetFrameRate(int framesPerSecond) { frameRate = std::max(framesPerSecond, 1); }

void Engine::Run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  Clock::time_point due = last;
  while (!hasQuit) {
    const Clock::time_point now = Clock::now();
    Step(std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), kLongestFrameSeconds));
    // A late frame moves the schedule to now. At 60 frames a second, one that took 50 ms is
    // followed at once by the next, with no burst to catch up.
    due = std::max(due + Clock::duration(std::chrono::seconds(1)) / frameRate, Clock::now());
    std::this_thread::sleep_until(due);
  }
}

void Engine::Step(float seconds) {
  if (hasQuit) return;
  Scene& scene = Scene::Current();
  const auto mainQueue = MainQueue::Current();
  if (waitsForWork) mainQueue->WaitForWork();
  scene.WakeNew();
  Time::Advance(seconds);

  HandleEvents();
  mainQueue->RunPosted();
  onFrame.Raise();
  scene.Update();
  Local<RoutineScheduler>().Step();
  Local<TweenRunner>().Step();
  scene.Animate();
  scene.LateUpdate();
  LayOutAndDraw();
  Local<RoutineScheduler>().StepEndOfFrame();
  scene.DestroyMarked();

  // `hasQuit` is set last, so the handlers told here still see `HasQuit()` as false.
  if (quitAsked) {
    scene.TellQuit();
    onQuit.Raise();
    hasQuit = true;
  }
}

void Engine::HandleEvents() {
  Scene& scene = Scene::Current();
  Input& input = Local<Input>();
  Guarded("input", [&] { input.BeginFrame(); });
  display->PollEvents(events);
  // Fitted before positions are converted, so events after a resize use the new window's
  // transform.
  FitCanvas();
  const Transform pixelsToCanvas = canvasToPixels.Inverse();
  // The queue is swapped out first: an `Inject` from a handler then waits for the next frame and
  // cannot disturb this loop.
  for (const InputEvent& event : std::exchange(events, {})) {
    Guarded("input", [&] { input.Handle(event, pixelsToCanvas(event.pixel)); });
    using enum InputEvent::Type;
    if (event.type == FocusGained || event.type == FocusLost) scene.TellFocus(event.type == FocusGained);
    if (event.type == Paused || event.type == Resumed) scene.TellPause(event.type == Paused);
    if (event.type == Exposed || event.type == Resumed) Scene::MarkChanged();
    if (event.type == InputEvent::Type::Quit) quitAsked = true;
  }
}

void Engine::SetCanvasShape(const CanvasShape& shape) {
  canvasShape = shape;
  FitCanvas();
}

// With the default shape, a 1000x1000 window has its aspect clamped to 0.75. The canvas becomes
// 1440x1920, the scale 1000 / 1920 = 0.52, and bars of 125 pixels stay on the left and right.
void Engine::FitCanvas() {
  const Vec2 window = display->PixelSize();
  if (window.x < 1 || window.y < 1) return;
  const float aspect = std::clamp(window.x / window.y, canvasShape.narrowest, canvasShape.widest);
  const Vec2 reference = canvasShape.reference;
  const Vec2 size{std::max(reference.x, reference.y * aspect), std::max(reference.y, reference.x / aspect)};
  const float scale = std::min(window.x / size.x, window.y / size.y);
  const Vec2 margin = (window - size * scale) / 2;
  // Canvas y runs up and pixel y runs down, hence the negative scale and an origin at the window's
  // bottom.
  canvasToPixels = {{scale, 0}, {0, -scale}, {std::round(margin.x), window.y - std::round(margin.y)}};
  // From 1080x1920 to 540x960 only the scale changes, so the transform is set before this return.
  if (size == canvasSize) return;
  canvasSize = size;
  Scene::Root().SetPlace(Place::Around(Anchor::BottomLeft, size / 2, size));
  onCanvasResized.Raise();
}

Rect Engine::SafeArea() const {
  return {{safeAreaInsets.left, safeAreaInsets.bottom}, canvasSize - Vec2{safeAreaInsets.right, safeAreaInsets.top}};
}

void Engine::LayOutAndDraw() {
  Scene& scene = Scene::Current();
  scene.WakeNew();
  if (!scene.changed) return;
  // Layout may set `changed` again. If the last pass does, the flag stays set and the next frame
  // continues.
  for (int pass = 0; pass < kMostLayoutPasses && std::exchange(scene.changed, false); ++pass) {
    Guarded("layout", [] { Scene::Root().UpdateLayout(); });
  }
  if (!options.display.headless) display->Present(DrawScene());
}

const DrawList& Engine::DrawScene() {
  drawList->Clear();
  Scene::Current().Draw(*drawList, {.toPixels = canvasToPixels, .clip = canvasToPixels.Bounds({{}, canvasSize})});
  return *drawList;
}

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
  // Drawing is what asks for a picture's pixels. A screenshot must not hang on a slow request, hence the bound.
  constexpr auto kLongestWait = std::chrono::seconds(10);
  const auto mainQueue = MainQueue::Current();
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  // Each round draws again, since finished work may change what is drawn. At the deadline the
  // latest list is saved as it stands.
  for (DrawScene(); mainQueue->HasWork() && std::chrono::steady_clock::now() < deadline; DrawScene()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    mainQueue->RunPosted();
  }
  return display->SaveScreenshot(*drawList, file);
}

}  // namespace engine
