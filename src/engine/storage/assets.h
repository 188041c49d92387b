// The read-only files that are built into the game.
#pragma once

#include <filesystem>
#include <string_view>

inline namespace engine {

// Where the asset `name` + `extension` would lie. Names may come from downloaded tables, so one that leads out of the
// assets folder gives an empty path. Main thread only.
std::filesystem::path AssetPath(std::string_view name, std::string_view extension = {});

}  // namespace engine
