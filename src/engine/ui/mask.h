// Cuts off whatever lies outside its object's rectangle, for drawing and for presses alike.
#pragma once

#include "engine/graphics/draw_state.h"
#include "engine/scene/component.h"

inline namespace engine {

class Mask : public Component {
 protected:
  void PrepareDraw(DrawState& state) const override {
    state.clip = state.clip.Intersect(state.toPixels.Bounds(state.rect));
  }
};

}  // namespace engine
