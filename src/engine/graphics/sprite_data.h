// What a `Sprite` stands for. Only the engine's drawing code looks inside.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/graphics/shapes.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_pages.h"

inline namespace engine {

struct SpriteData : std::enable_shared_from_this<SpriteData> {
  // The picture at one size; each level is half as wide and high as the one before.
  struct Level {
    Bitmap bitmap;  // kept for a level on the shared pages; a larger one hands it to its own texture
    PageCell cell;
    std::shared_ptr<Texture> texture;
    size_t bytes = 0;  // 0 while the level is absent
    std::int64_t lastUsed = 0;
  };
  static constexpr int kLevelCount = 5;

  std::string name;
  Vec2 size;
  Insets border;

  std::optional<Shape> shape;  // for a generated sprite
  Sprite::Source source;       // for a picture from a file
  std::array<Level, kLevelCount> levels;
  bool opaque = false;
  bool decoding = false;
  bool broken = false;
};

}  // namespace engine
