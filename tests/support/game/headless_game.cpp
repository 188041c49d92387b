#include "tests/support/game/headless_game.h"

#include "services/service_config.h"

namespace test {

void HeadlessGame::Start() {
  Kill();
  const auto config =
      services::ServiceConfig::Load({}, options.serverUrl.empty() ? Backend().Url() : options.serverUrl);
  DisplayOptions display = WindowFor(options.scene);
  display.headless = !options.draws;
  if (options.windowSize != Vec2{}) display.size = options.windowSize;
  engine.emplace(EngineOptions{.display = display,
                               .dataFolder = DataFolder(),
                               .manualClock = true,
                               .seed = options.seed,
                               .language = options.language});
  BuildScene(options.scene, config);
}

void HeadlessGame::Quit() {
  if (!engine) return;
  engine->Inject({.type = InputEvent::Type::Quit});
  engine->Step();
  engine.reset();
}

backend::Server& HeadlessGame::Backend() {
  if (!server) {
    server.emplace(backend::ServerOptions{
        .dataDir = BackendFolder(), .contentDir = options.contentFolder, .localProviders = true});
  }
  return *server;
}

std::filesystem::path HeadlessGame::DataFolder() const {
  return DataFolderFor(options.scene, options.dataFolder.empty() ? folder / "data" : options.dataFolder);
}

}  // namespace test
