// A named set of built-in sprites: every PNG file below one folder of the assets.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/sprite.h"

inline namespace engine {

// A handle, cheap to copy and possibly none.
class Atlas {
 public:
  // Calls `done` on a later frame with the sprites below `path`, such as "Atlas/UI", or with none when there is no such
  // folder. In a window the small ones are decoded by then.
  static void Load(std::string path, const Owner& owner, std::function<void(Atlas)> done);

  explicit operator bool() const { return sprites != nullptr; }
  // The last part of its path.
  const std::string& Name() const { return name; }
  // Sub-folders are part of a sprite's name, as in "Achievement/ui_ic_locked_00". None when there is no such sprite.
  Sprite Find(std::string_view spriteName) const;

 private:
  using Sprites = std::map<std::string, Sprite, std::less<>>;

  std::string name;
  std::shared_ptr<const Sprites> sprites;
};

}  // namespace engine
