/*
 * The caller's bytes are copied into a bitmap, which is written over the whole texture of the
 * sprite's first level, and the scene is told to redraw.
 */
#include "engine/graphics/dynamic_sprite.h"

#include <cstring>
#include <stdexcept>

#include "engine/graphics/sprite_data.h"
#include "engine/scene/scene.h"

inline namespace engine {

DynamicSprite::DynamicSprite(int width, int height) : sprite(std::make_shared<SpriteData>()) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a dynamic sprite needs a size");
  sprite.Data()->size = {static_cast<float>(width), static_cast<float>(height)};
}

void DynamicSprite::SetPixels(std::span<const std::uint8_t> rgba) {
  Bitmap bitmap(static_cast<int>(sprite.Size().x), static_cast<int>(sprite.Size().y));
  const size_t bytes = bitmap.pixels.size() * sizeof(Pixel);
  // Surplus bytes are ignored; too few would make the copy read past the end of `rgba`.
  if (rgba.size() < bytes) throw std::invalid_argument("too few pixels for a dynamic sprite");
  std::memcpy(bitmap.pixels.data(), rgba.data(), bytes);

  SpriteData::Level& level = sprite.Data()->levels.front();
  // Made on the first call and kept, so later pictures are written into the same texture.
  if (!level.texture) level.texture = std::make_shared<Texture>(bitmap.width, bitmap.height);
  // PictureCache takes a level of zero bytes for an absent one, so this is what makes the sprite
  // visible.
  level.bytes = bytes;
  level.texture->Write(0, 0, std::move(bitmap));
  Scene::MarkChanged();
}

}  // namespace engine
