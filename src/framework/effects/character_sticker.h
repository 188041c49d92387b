// The characters' small round portraits.
#pragma once

#include <fmt/core.h>

#include "engine/graphics/sprite_lookup.h"

// The sticker of the character whom stat n belongs to is this plus n.
inline constexpr int kFirstStatSticker = 2;

inline Sprite CharacterSticker(int number) { return FindSprite(fmt::format("cha_sticker_{}", number)); }
