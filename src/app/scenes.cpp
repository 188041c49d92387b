/*
 * Settles what differs between the scenes: command-line name, window, data folder and contents.
 * The console is built alone on two data managers, while the developer scene is the whole game
 * with tools added on top.
 */
#include "app/scenes.h"

#include <cstdlib>
#include <stdexcept>

#include "app/game_scene.h"
#include "console/console_layout.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "devtools/dev_layout.h"
#include "framework/game_ui_component.h"
#include "services/service_config.h"

namespace {

std::filesystem::path UserDataFolder() {
  // A relative or empty XDG_DATA_HOME is passed over, and HOME is tried next.
  if (const char* folder = std::getenv("XDG_DATA_HOME"); folder && *folder == '/') return folder;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share";
  throw std::runtime_error("there is no home folder to keep the data in; name one with --data");
}

void BuildConsoleScene(const services::ServiceConfig& config) {
  services::ServiceConfig::Current() = config;
  Engine::Current().SetCanvasShape(Management::kConsoleCanvas);
  Scene::Root().AddChild("DataManager").Add<DataManager>();
  Scene::Root().AddChild("DataBaseManager").Add<DataBaseManager>();
  Management::BuildConsole(Scene::Root());
}

}  // namespace

const std::map<std::string, SceneKind>& SceneKindsByName() {
  static const std::map<std::string, SceneKind> kinds{
      {"game", SceneKind::Game}, {"console", SceneKind::Console}, {"dev", SceneKind::Dev}};
  return kinds;
}

DisplayOptions WindowFor(SceneKind scene) {
  switch (scene) {
    case SceneKind::Console:
      return {.title = "Quorinel operator console", .size = {1280, 720}};
    case SceneKind::Dev:
      return {.title = "Quorinel (developer scene)"};
    case SceneKind::Game:
      break;
  }
  // The game takes the default options.
  return {};
}

// With /tmp/q chosen, the console gets /tmp/q/console, while the game and the developer scene both
// get /tmp/q itself. The user's folder is looked up only when none is chosen, so --data works
// without a home folder.
std::filesystem::path DataFolderFor(SceneKind scene, const std::filesystem::path& chosen) {
  if (scene == SceneKind::Console) return (chosen.empty() ? UserDataFolder() / "quorinel" : chosen) / "console";
  if (!chosen.empty()) return chosen;
  return UserDataFolder() / "quorinel" / (scene == SceneKind::Dev ? "dev" : "game");
}

void BuildScene(SceneKind scene, const services::ServiceConfig& config) {
  if (scene == SceneKind::Console) return BuildConsoleScene(config);
  BuildGameScene(config);
  // The tools attach to the hub, which BuildGameScene has just made.
  if (scene == SceneKind::Dev) BuildDevTools(*qirn::ui::GameUIComponent::Ins());
}
