// The three scenes that the program can open, and what differs between them.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/graphics/display.h"

namespace services {
struct ServiceConfig;
}

enum class SceneKind { Game, Console, Dev };

// As the command line names them.
const std::map<std::string, SceneKind>& SceneKindsByName();

DisplayOptions WindowFor(SceneKind scene);
// `chosen` may be empty, for the scene's own folder under the user's data folder. The console keeps to a sub-folder of
// a chosen one, so that it never touches a player's language or sign-in.
std::filesystem::path DataFolderFor(SceneKind scene, const std::filesystem::path& chosen);

// Fills the running engine's empty scene.
void BuildScene(SceneKind scene, const services::ServiceConfig& config);
