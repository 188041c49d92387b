// The whole game without a window, on a manual clock, with a throw-away backend of its own unless it is given one. The
// game and that backend keep the test calendar unless told to keep the machine's.
#pragma once

#include <optional>
#include <string>

#include "app/scenes.h"
#include "engine/engine.h"
#include "server/server.h"
#include "tests/support/temp_dir.h"

namespace test {

struct GameOptions {
  SceneKind scene = SceneKind::Game;
  std::filesystem::path dataFolder;  // empty: a temporary one
  std::string serverUrl;             // empty: a backend on `contentFolder`
  std::filesystem::path contentFolder = EngineOptions::BuildFolder("content");
  std::string language = "en";
  std::uint64_t seed = 1;
  Vec2 windowSize;               // in pixels; zero: the scene's own
  bool draws = false;            // every frame, in a window of SDL's video driver
  bool machineCalendar = false;  // the machine's date and time, for a person at the playtest
};

class HeadlessGame {
 public:
  explicit HeadlessGame(GameOptions options = {}) : options(std::move(options)) {}

  // Launches the application, after killing it if it runs. No frame has passed when this returns.
  void Start();
  // As when the window is closed.
  void Quit();
  // Ends it without the callbacks of a quit.
  void Kill() { engine.reset(); }
  bool IsRunning() const { return engine && !engine->HasQuit(); }

  // The throw-away backend; it starts on first use.
  backend::Server& Backend();
  std::filesystem::path BackendFolder() const { return folder / "backend"; }
  std::filesystem::path DataFolder() const;

  // Read at every start.
  GameOptions options;

 private:
  TempDir folder;
  std::optional<backend::Server> server;
  std::optional<Engine> engine;
};

}  // namespace test
