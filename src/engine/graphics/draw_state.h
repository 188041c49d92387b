// What an object inherits from its parents while the scene is drawn.
#pragma once

#include "engine/graphics/geometry.h"

inline namespace engine {

struct DrawState {
  Transform toPixels;  // from the object's own space to window pixels
  Rect rect;           // the object's rectangle, in its own space
  Rect clip;           // in window pixels
  float alpha = 1;
};

}  // namespace engine
