/*
 * Joins name and extension, then gives a path below the assets folder, or an empty one if absolute
 * or holding a ".." part.
 */
#include "engine/storage/assets.h"

#include <algorithm>

#include "engine/engine.h"

inline namespace engine {

std::filesystem::path AssetPath(std::string_view name, std::string_view extension) {
  const std::filesystem::path relative = std::string(name).append(extension);
  if (relative.is_absolute() || std::ranges::find(relative, "..") != relative.end()) return {};
  return Engine::Current().Options().assetsFolder / relative;
}

}  // namespace engine
