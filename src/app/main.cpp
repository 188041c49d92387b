/*
 * Reads the command line, loads the service configuration, starts the engine, fills the chosen
 * scene and runs it. A standard exception on the way is printed to stderr and gives exit code 1.
 */
#include <CLI/CLI.hpp>

#include "app/scenes.h"
#include "engine/engine.h"
#include "services/service_config.h"

int main(int argc, char** argv) {
  std::string sceneName = "game";
  std::filesystem::path dataFolder;
  std::filesystem::path configFile;
  std::string serverUrl;

  try {
    CLI::App app("Quorinel, a story game.");
    app.add_option("--scene", sceneName, "What to open")->check(CLI::IsMember({"game", "console", "dev"}));
    app.add_option("--data", dataFolder, "Folder for saves and downloads; by default under the user's data folder");
    app.add_option("--server", serverUrl, "Address of the backend; by default the local one");
    app.add_option("--config", configFile, "TOML file with the addresses and keys of the services");
    try {
      app.parse(argc, argv);
    } catch (const CLI::Success& helpAsked) {
      // A call for help arrives as an exception but exits with 0; real parse errors go on to the
      // outer handler.
      return app.exit(helpAsked);
    }

    // `at` throws on an unknown name, so the names accepted by --scene must all be in this table.
    const SceneKind scene = SceneKindsByName().at(sceneName);
    const auto config = services::ServiceConfig::Load(configFile, serverUrl);
    Engine engine({.display = WindowFor(scene), .dataFolder = DataFolderFor(scene, dataFolder)});
    BuildScene(scene, config);
    engine.Run();
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "quorinel: {}\n", error.what());
    return 1;
  }
}
