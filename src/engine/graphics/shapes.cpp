/*
 * Rasterises white rounded corners on the CPU, with their cover as alpha, and remembers where they
 * lie on the shared pages. A request becomes a key of whole numbers, with radius, thickness and
 * blur in quarter steps, so that requests which round alike share one cell. A cell that is new, or
 * whose page was let go, is rasterised and placed before it is returned.
 */
#include "engine/graphics/shapes.h"

#include "engine/scene/local.h"

inline namespace engine {
namespace {

constexpr int kLargestCorner = 192;
constexpr int kLargestBlurredCorner = 48;
constexpr size_t kMostCells = 4096;
constexpr float kSteps = 4;  // lengths are kept to a quarter of a pixel

// Large corners come in coarser steps, or a disc that grows would fill the pages.
int CornerSize(float pixels, bool blurred) {
  const int exact =
      static_cast<int>(std::clamp<float>(std::round(pixels), 1, blurred ? kLargestBlurredCorner : kLargestCorner));
  // Steps round up: 33 becomes 36 and 65 becomes 80.
  const int step = exact <= 32 ? 1 : exact <= 64 ? 4 : 16;
  return (exact + step - 1) / step * step;
}

Bitmap Rasterise(int corner, float radius, float thickness, float blur) {
  const int side = 2 * corner + 2;
  Bitmap bitmap(side, side);
  const float centre = radius + blur;
  for (int y = 0; y <= corner; ++y) {
    for (int x = 0; x <= corner; ++x) {
      const float dx = centre - (static_cast<float>(std::min(x, corner)) + 0.5f);
      const float dy = centre - (static_cast<float>(std::min(y, corner)) + 0.5f);
      // How far the texel lies inside the edge: measured from the arc while dx and dy are both
      // positive, else from the nearer straight side.
      const float depth = centre - (dx > 0 && dy > 0 ? std::sqrt(dx * dx + dy * dy) : std::max(dx, dy));
      float cover = std::clamp(blur > 1 ? depth / blur : depth + 0.5f, 0.0f, 1.0f);
      if (blur > 1) cover = cover * cover * (3 - 2 * cover);
      // Takes away what lies deeper than the line: with thickness 2, depth 1.5 stays covered and
      // depth 2.5 goes clear.
      if (thickness > 0) cover -= std::clamp(depth - thickness + 0.5f, 0.0f, cover);
      const Pixel pixel{255, 255, 255, static_cast<std::uint8_t>(std::lround(cover * 255))};
      bitmap.At(x, y) = bitmap.At(side - 1 - x, y) = pixel;
      bitmap.At(x, side - 1 - y) = bitmap.At(side - 1 - x, side - 1 - y) = pixel;
    }
  }
  return bitmap;
}

}  // namespace

ShapeCache::Raster ShapeCache::Get(const Shape& shape, float pixelsPerUnit, float cornerPixels) {
  const int corner = CornerSize(cornerPixels, shape.blur > 0);
  const float side = static_cast<float>(corner);
  // The corner may have been rounded up or capped, so the lengths are scaled by the same ratio.
  const float texelsPerUnit = pixelsPerUnit * side / std::max(cornerPixels, 1.0f);
  const auto steps = [&](float units, float most) {
    return static_cast<int>(std::round(std::clamp(units * texelsPerUnit, 0.0f, most) * kSteps));
  };
  const int blur = steps(shape.blur, side);
  const int radius = steps(shape.radius, side - static_cast<float>(blur) / kSteps);
  // At least one step, since 0 would turn a thin outline into a filled shape.
  const int thickness = shape.thickness > 0 ? std::max(steps(shape.thickness, side), 1) : 0;

  if (cells.size() > kMostCells) cells.clear();
  PageCell& cell = cells[{corner, radius, thickness, blur}];
  if (!cell.IsPlaced()) {
    const auto pixels = [](int inSteps) { return static_cast<float>(inSteps) / kSteps; };
    cell = Local<TexturePages>().Place(Rasterise(corner, pixels(radius), pixels(thickness), pixels(blur)));
  }
  return {cell.Region(), side / (2 * side + 2)};
}

}  // namespace engine
