// Decodes pictures on the workers, no larger than they are drawn, and drops those that have been off screen the longest
// when they outgrow their budget.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/sprite_data.h"

inline namespace engine {

class PictureCache : public Tracked {
 public:
  PictureCache();

  // The best pixels at hand for drawing at that scale, or none yet. Better ones are decoded meanwhile.
  std::optional<TextureRegion> Use(SpriteData& sprite, float pixelsPerUnit);
  // Decodes for the window's scale, unless there is no window.
  void Preload(SpriteData& sprite);
  // Learns the size of a new sprite, and preloads it; `done` hears whether it is a picture.
  void Open(SpriteData& sprite, std::function<void(bool)> done);

  // Icons and the like, which share texture pages.
  static bool IsSmall(Vec2 size);

  // How many bytes the pictures that are not on screen may take.
  size_t budget = 16 << 20;

 private:
  struct Decoded {
    Vec2 size;  // zero when the file is no picture
    bool opaque = false;
    std::array<Bitmap, SpriteData::kLevelCount> levels;
  };

  static Decoded DecodeLevels(const std::string& file, int finest);
  void Decode(SpriteData& sprite, int finest, std::function<void(bool)> done = {});
  void Store(SpriteData& sprite, Decoded& decoded);
  std::optional<TextureRegion> RegionOf(SpriteData::Level& level);
  void Trim();

  std::vector<std::weak_ptr<SpriteData>> large;
  std::int64_t drawnFrame = -1;  // the last one in which a picture was drawn
  size_t uploadedBytes = 0;      // in that frame
};

}  // namespace engine
