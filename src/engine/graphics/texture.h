// A picture on the graphics device. Writes are queued here, and the display carries them out when it next draws with
// the texture, so that making one needs no device.
#pragma once

#include <memory>
#include <utility>

#include "engine/graphics/bitmap.h"

inline namespace engine {

class Texture : public std::enable_shared_from_this<Texture> {
 public:
  struct Patch {
    int x;
    int y;
    Bitmap bitmap;
  };

  Texture(int width, int height) : width(width), height(height) {}

  void Write(int x, int y, Bitmap bitmap) {
    if (bitmap.width == width && bitmap.height == height) patches.clear();
    patches.push_back({x, y, std::move(bitmap)});
  }
  std::vector<Patch> TakePatches() { return std::exchange(patches, {}); }

  const int width;
  const int height;
  // Plain white pixels, if it has any: small areas of colour use them instead of breaking the batch.
  std::optional<Rect> whiteUv;

 private:
  std::vector<Patch> patches;
};

// A part of a texture; (0, 0) is the top left corner of the whole and (1, 1) the bottom right.
struct TextureRegion {
  Texture* texture = nullptr;
  Rect uv{{0, 0}, {1, 1}};
};

}  // namespace engine
