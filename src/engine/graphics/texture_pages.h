// The few textures that glyphs, shapes and small sprites share, so that a screen of widgets is one batch. When they are
// full they are all let go, and each user places its picture again the next time it draws.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/texture.h"

inline namespace engine {

class PageCell {
 public:
  // False for a new cell, and once its page has been let go.
  bool IsPlaced() const { return !page.expired(); }
  const TextureRegion& Region() const { return region; }

 private:
  friend class TexturePages;
  std::weak_ptr<Texture> page;
  TextureRegion region;
};

class TexturePages {
 public:
  static constexpr int kLargestCell = 520;

  // Neither side of `bitmap` may exceed `kLargestCell`.
  PageCell Place(const Bitmap& bitmap);

 private:
  struct Shelf {
    size_t page;
    int top;
    int height;
    int used;
  };

  Shelf& ShelfFor(int width, int height);
  void AddPage();

  std::vector<std::shared_ptr<Texture>> pages;
  std::vector<Shelf> shelves;
  int nextTop = 0;  // on the last page
};

}  // namespace engine
