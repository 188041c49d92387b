// The engine: owns the display and all `Local` state, and runs the frames. One exists at a time, and nothing outlives
// it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/display.h"
#include "engine/scene/callback.h"

inline namespace engine {

class DrawList;

struct EngineOptions {
  DisplayOptions display;
  std::filesystem::path dataFolder;                            // writable: saves, preferences, downloads
  std::filesystem::path assetsFolder = BuildFolder("assets");  // read-only, built in
  // Frames advance only through `Step`, and each first waits for the requests and loads in flight.
  bool manualClock = false;
  // With a manual clock, the calendar at the start, in seconds since 1970 UTC; 0: the system clock's.
  double calendarStart = 0;
  std::optional<std::uint64_t> seed;
  std::string language;  // the device language, such as "ko"; empty asks the system

  // A folder beside the one that holds the running program.
  static std::filesystem::path BuildFolder(std::string_view name);
};

// How the canvas is fitted to the window: at least `reference` units each way, and stretched to the window's shape as
// long as that (width over height) lies within the two limits. Beyond them black bars fill the rest.
struct CanvasShape {
  Vec2 reference{1080, 1920};
  float narrowest = 9.0f / 21;
  float widest = 3.0f / 4;
};

class Engine : public Tracked {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60;

  explicit Engine(EngineOptions options);
  ~Engine() override;
  static Engine& Current();

  const EngineOptions& Options() const { return options; }
  Display& GetDisplay() { return *display; }

  // Runs frames on the real clock until the application quits.
  void Run();
  void SetFrameRate(int framesPerSecond);
  // One frame: input; updates; routines; tweens and animators; late updates; layout and drawing; end-of-frame routines;
  // destruction. A headless engine lays out but does not draw.
  void Step(float seconds = kFrameSeconds);
  // Queues an event for the next frame, as if the device had sent it.
  void Inject(InputEvent event) { events.push_back(std::move(event)); }
  // Lets a manual clock run on while work is in flight.
  void SetWaitsForWork(bool waits) { waitsForWork = waits; }

  // Ends the application after this frame; components hear of it through `OnApplicationQuit`.
  void Quit() { quitAsked = true; }
  bool HasQuit() const { return hasQuit; }

  void SetCanvasShape(const CanvasShape& shape);
  // The screen, in layout units.
  Vec2 CanvasSize() const { return canvasSize; }
  const Transform& CanvasToPixels() const { return canvasToPixels; }
  // The part of the screen that no notch or system bar covers.
  Rect SafeArea() const;
  void SetSafeAreaInsets(Insets insets) { safeAreaInsets = insets; }

  // The scene as it looks now.
  const DrawList& DrawScene();
  // Waits for the pictures on screen to be decoded first.
  bool SaveScreenshot(const std::filesystem::path& file);

  // For services that are not components; raised before the updates.
  Event<> onFrame;
  // After the components have heard of the quit.
  Event<> onQuit;
  Event<> onCanvasResized;

 private:
  void FitCanvas();
  void HandleEvents();
  void LayOutAndDraw();

  EngineOptions options;
  std::unique_ptr<Display> display;
  std::unique_ptr<DrawList> drawList;
  std::vector<InputEvent> events;
  CanvasShape canvasShape;
  Vec2 canvasSize;
  Transform canvasToPixels;
  Insets safeAreaInsets;
  int frameRate = 60;
  bool waitsForWork;
  bool quitAsked = false;
  bool hasQuit = false;
};

}  // namespace engine
