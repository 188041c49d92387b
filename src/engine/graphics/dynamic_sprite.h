// A sprite whose pixels the program replaces, such as the picture of a video. Main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "engine/graphics/sprite.h"

inline namespace engine {

class DynamicSprite {
 public:
  // It draws nothing until it is given pixels. One pixel is one layout unit.
  DynamicSprite(int width, int height);

  // `rgba` holds width * height pixels of four bytes, the top row first.
  void SetPixels(std::span<const std::uint8_t> rgba);
  const Sprite& GetSprite() const { return sprite; }

 private:
  Sprite sprite;
};

}  // namespace engine
