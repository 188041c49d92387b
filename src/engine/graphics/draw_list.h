// One frame's triangles in window pixels, in drawing order, batched by texture. Clipping is done here, so that a mask
// does not break a batch.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture.h"

inline namespace engine {

class Polygon;

class DrawList {
 public:
  struct Vertex {
    Vec2 position;
    Pixel color;
    Vec2 uv;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;  // none for plain colour
    bool opaque;                       // needs no blending
    size_t firstVertex;
    size_t firstIndex;
    int vertexCount = 0;
    int indexCount = 0;
  };

  void Clear();

  // An upright rectangle; `region.uv.min` goes to its top left corner. `opaqueTexture` promises that the region has no
  // transparency.
  void AddRect(const Rect& rect, TextureRegion region, Color color, const Rect& clip, bool opaqueTexture = false);
  // `polygon` is cut to `clip` in place.
  void AddPolygon(Polygon& polygon, Texture* texture, const Rect& clip);

  const std::vector<Batch>& Batches() const { return batches; }
  const std::vector<Vertex>& Vertices() const { return vertices; }
  // Counted from the first vertex of their batch.
  const std::vector<int>& Indices() const { return indices; }

 private:
  // Makes a fan of the `cornerCount` vertices that are added next.
  void BeginShape(Texture* texture, bool opaque, int cornerCount, const Rect& shapeBounds);

  std::vector<Batch> batches;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  Rect bounds;  // of all that has been added
};

}  // namespace engine
