/*
 * Builds an engine from the options at each start and hands it the scene. The backend is made when
 * it is first asked for and then kept, so a game that is killed or quit and started again meets
 * the same server and the same folders. A given server address means that Start makes no backend
 * at all.
 */
#include "tests/support/game/headless_game.h"

#include "services/service_config.h"
#include "tests/support/test_calendar.h"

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
                               .calendarStart = options.machineCalendar ? 0 : calendar::UnixNow(),
                               .seed = options.seed,
                               .language = options.language});
  BuildScene(options.scene, config);
}

void HeadlessGame::Quit() {
  if (!engine) return;
  // The event needs a frame to be taken up; destroying the engine at once would amount to Kill.
  engine->Inject({.type = InputEvent::Type::Quit});
  engine->Step();
  engine.reset();
}

backend::Server& HeadlessGame::Backend() {
  if (!server) {
    backend::ServerOptions backendOptions{
        .dataDir = BackendFolder(), .contentDir = options.contentFolder, .localProviders = true};
    // The same source as the engine's calendarStart, so that game and server agree on the date.
    if (!options.machineCalendar) backendOptions.calendar = calendar::UnixNow;
    server.emplace(std::move(backendOptions));
  }
  return *server;
}

std::filesystem::path HeadlessGame::DataFolder() const {
  return DataFolderFor(options.scene, options.dataFolder.empty() ? folder / "data" : options.dataFolder);
}

}  // namespace test
