// The generated shapes. Each is rasterised for the size in pixels at which it is drawn, so its edge is always sharp.
#pragma once

#include <map>
#include <tuple>

#include "engine/graphics/texture_pages.h"

inline namespace engine {

// A rounded rectangle; the lengths are in layout units.
struct Shape {
  float radius = 0;
  float thickness = 0;  // of an outline; 0 is filled
  float blur = 0;

  auto operator<=>(const Shape&) const = default;
  // The side of the square that holds one corner.
  float CornerSide() const { return std::max({radius + blur, thickness, 1.0f}); }
};

class ShapeCache {
 public:
  // Four corners around a cross, two pixels wide, that can be stretched.
  struct Raster {
    TextureRegion region;
    float cornerShare;  // of the region's side
  };

  // `cornerPixels` may be less than the shape asks for: the radius gives way then, and the outline keeps its width.
  Raster Get(const Shape& shape, float pixelsPerUnit, float cornerPixels);

 private:
  using Key = std::tuple<int, int, int, int>;
  std::map<Key, PageCell> cells;
};

}  // namespace engine
