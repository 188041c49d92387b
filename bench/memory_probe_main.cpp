// usage: memory-probe bare | memory-probe playthrough SERVER_URL | memory-probe trips SERVER_URL
// Does one thing in a process of its own, drawing off screen, and prints megabytes of resident memory: the peak, or for
// the trips what is resident after the 10th and after the 60th.
#include <SDL.h>

#include <fstream>

#include "tests/support/game/headless_game.h"
#include "tests/support/game/story_driver.h"
#include "tests/support/game/story_routes.h"

namespace {

void PrintMegabytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == field) status >> kilobytes;
  }
  fmt::print("{}\n", kilobytes / 1024);
}

void DrawBareWindow() {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Renderer* renderer = SDL_CreateRenderer(SDL_CreateWindow("", 0, 0, 540, 960, 0), -1, 0);
  for (int frame = 0; frame < 60; ++frame) {
    const SDL_Rect pixel{0, 0, 1, 1};
    Uint32 color = 0;
    SDL_RenderClear(renderer);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_RenderReadPixels(renderer, &pixel, SDL_PIXELFORMAT_RGBA32, &color, sizeof color);
    SDL_RenderPresent(renderer);
  }
}

void MakeTrips(int count) {
  for (int trip = 0; trip < count; ++trip) {
    test::Tap("Start");
    test::Wait(3);
    test::GoToLobby();
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "bare") {
    DrawBareWindow();
    PrintMegabytes("VmHWM:");
    return 0;
  }
  if (argc != 3) return 2;

  test::HeadlessGame game({.serverUrl = argv[2], .draws = true});
  game.Start();
  // As a buffer swap does on a real screen; off screen the driver would pile up unfinished frames.
  Engine& engine = Engine::Current();
  engine.onFrame.Add(engine, [&engine] { engine.GetDisplay().WaitUntilDrawn(); });

  if (mode == "playthrough") {
    test::PlayToEnding(0, false);
    PrintMegabytes("VmHWM:");
    return 0;
  }
  test::BootToLobby();
  for (const int trips : {10, 50}) {
    MakeTrips(trips);
    PrintMegabytes("VmRSS:");
  }
  return 0;
}
