// One frame's triangles in window pixels, in drawing order, batched by texture and clip rectangle.
#pragma once

inline namespace engine {

class DrawList {
 public:
  void Clear() {}
};

}  // namespace engine
