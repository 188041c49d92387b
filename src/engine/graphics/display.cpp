/*
 * Wraps SDL's window, events, text input, clipboard and drawing behind `Display`. With a window,
 * the constructor opens everything and throws if it cannot. A headless display starts with nothing
 * but its options, answers size questions from them, and creates something to draw on when
 * `GetRenderer` is first called. Public sizes are in pixels, while SDL's window calls work in
 * points, so the two are converted here.
 */
#include "engine/graphics/display.h"

#include <stdexcept>

#include "engine/graphics/event_translator.h"
#include "engine/graphics/renderer.h"
#include "engine/os/log.h"

inline namespace engine {
namespace {

constexpr int kSmallestSide = 180;
constexpr float kDesktopShare = 0.92f;  // leaves room for the title bar

// Rounds to nearest, but at least 1, so no window or surface is asked for with an empty side.
int Whole(float value) { return std::max(static_cast<int>(std::lround(value)), 1); }

[[noreturn]] void ThrowNoWindow(std::string_view reason) {
  throw std::runtime_error(fmt::format("No window can be opened: {}", reason));
}

// A size of 1080x1920 on a usable 1920x1040 has room 0.54 and becomes about 538x957. One that
// fits, or a desktop that cannot be measured, leaves the size alone.
Vec2 FitToDesktop(Vec2 size) {
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return size;
  const float room = std::min(static_cast<float>(desktop.w) / size.x, static_cast<float>(desktop.h) / size.y);
  return room >= 1 ? size : size * room * kDesktopShare;
}

class VideoSystem {
 public:
  explicit VideoSystem(bool offscreen) {
    if (offscreen) {
      // The override priority beats an environment variable that names another driver. Both hints
      // are needed just during start-up and are reset afterwards.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offscreen) {
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    }
  }
  // A copy would shut the subsystem down a second time.
  VideoSystem(const VideoSystem&) = delete;
  VideoSystem& operator=(const VideoSystem&) = delete;
  ~VideoSystem() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool started;
};

}  // namespace

// Members are destroyed in reverse order: the renderer goes before the surface or window it draws
// to, and the video system after them all.
struct Display::Device {
  DisplayOptions options;
  std::optional<VideoSystem> video;
  SdlPtr<SDL_Window> window;
  SdlPtr<SDL_Surface> surface;  // stands in for a headless window that cannot be had
  std::optional<Renderer> renderer;
  EventTranslator translator;

  // The window stays hidden, so a failed attempt does not flash up. A second call replaces the
  // window left by the first.
  bool TryWindow(Vec2 size, Uint32 windowFlags, Uint32 rendererFlags) {
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Whole(size.x),
                                  Whole(size.y), windowFlags | SDL_WINDOW_HIDDEN));
    SDL_Renderer* made = window ? SDL_CreateRenderer(window.get(), -1, rendererFlags) : nullptr;
    if (made) renderer.emplace(made);
    return made != nullptr;
  }

  void OpenWindow() {
    // Without these two, SDL would also report a touch as a mouse press or the reverse, and one
    // press would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!video.emplace(false).started) ThrowNoWindow(SDL_GetError());
    // Finding no display server, SDL may settle for a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Such a driver is accepted when the hint asks for it, which includes SDL's environment
    // variable.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
      ThrowNoWindow("there is no display");
    }

    const Vec2 size = FitToDesktop(options.size);
    constexpr Uint32 kFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!TryWindow(size, kFlags, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
      LogInfo("Drawing in software: {}", SDL_GetError());
      if (!TryWindow(size, kFlags, SDL_RENDERER_SOFTWARE)) ThrowNoWindow(SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window.get(), kSmallestSide, kSmallestSide);
    SDL_ShowWindow(window.get());
    // SDL may begin with text input on and the screen saver off; both are turned round here.
    SDL_StopTextInput();
    SDL_EnableScreenSaver();
  }

  // With a window the renderer already exists. Headless, an offscreen window with acceleration is
  // tried first, then software drawing into a surface in memory.
  Renderer& GetRenderer() {
    if (renderer) return *renderer;
    if (video.emplace(true).started && TryWindow(options.size, 0, SDL_RENDERER_ACCELERATED)) return *renderer;
    surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, Whole(options.size.x), Whole(options.size.y), 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* software = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
    if (!software) throw std::runtime_error(fmt::format("Nothing can be drawn: {}", SDL_GetError()));
    return renderer.emplace(software);
  }

  Vec2 PointSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    return {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  }
};

Display::Display(const DisplayOptions& options) : device(std::make_unique<Device>()) {
  device->options = options;
  if (!options.headless) device->OpenWindow();
}

Display::~Display() = default;

Vec2 Display::PixelSize() const {
  // Headless, this must not go through the renderer, which may not exist yet.
  const Vec2 size = device->options.headless ? device->options.size : device->renderer->OutputSize();
  return {static_cast<float>(Whole(size.x)), static_cast<float>(Whole(size.y))};
}

void Display::Resize(Vec2 size) {
  // Keeps the size asked for, before any fitting. Headless, `PixelSize` reports it from now on,
  // and `Capture` follows.
  device->options.size = size;
  if (device->options.headless) return;
  const Vec2 fitted = FitToDesktop(size);
  SDL_SetWindowSize(device->window.get(), Whole(fitted.x), Whole(fitted.y));
}

void Display::SetScreenSleep(bool allowed) {
  if (!device->options.headless) allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

void Display::PollEvents(std::vector<InputEvent>& events) {
  if (device->options.headless) return;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    // Refreshed for each event, because a resize may lie among those being polled.
    device->translator.points = device->PointSize();
    device->translator.pixels = PixelSize();
    if (auto translated = device->translator.Translate(event)) events.push_back(std::move(*translated));
  }
}

void Display::StartTextInput(const Rect& pixelRect) {
  if (device->options.headless) return;
  // A window 540 points wide with 1080 pixels gives 0.5, so pixel 200 becomes point 100.
  const float pointsPerPixel = device->PointSize().x / PixelSize().x;
  const auto points = [&](float pixels) { return static_cast<int>(pixels * pointsPerPixel); };
  const SDL_Rect area{points(pixelRect.min.x), points(pixelRect.min.y), points(pixelRect.Width()),
                      points(pixelRect.Height())};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

void Display::StopTextInput() {
  if (!device->options.headless) SDL_StopTextInput();
}

std::string Display::Clipboard() const {
  if (device->options.headless) return {};
  // SDL allocates this text, so it has to be released with `SDL_free`; a null result becomes an
  // empty string.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Display::Present(const DrawList& list) { device->GetRenderer().Present(list); }

void Display::WaitUntilDrawn() { device->GetRenderer().WaitUntilDrawn(); }

Bitmap Display::Capture(const DrawList& list) {
  const Vec2 size = PixelSize();
  return device->GetRenderer().Capture(list, Whole(size.x), Whole(size.y));
}

bool Display::SaveScreenshot(const DrawList& list, const std::filesystem::path& file) {
  const Bitmap picture = Capture(list);
  // An empty capture fails here without touching the file.
  return !picture.IsEmpty() && picture.SavePng(file);
}

}  // namespace engine
