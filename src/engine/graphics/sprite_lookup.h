// Sprites by name, for animation clips and layouts. The game says where names are looked up: in its atlases.
#pragma once

#include <functional>
#include <string_view>

#include "engine/graphics/sprite.h"

inline namespace engine {

void SetSpriteLookup(std::function<Sprite(std::string_view name)> lookup);
// What the lookup finds, else the built-in picture at that path, else none.
Sprite FindSprite(std::string_view name);

}  // namespace engine
