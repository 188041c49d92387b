// Turns a sprite and a way to show it into triangles.
#pragma once

#include <optional>

#include "engine/graphics/color.h"
#include "engine/graphics/draw_state.h"
#include "engine/graphics/sprite.h"

inline namespace engine {

class DrawList;

enum class FillMethod { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise };

struct Gradient {
  Color from;  // top, or left
  Color to;
  bool horizontal = false;
  float offset = 0;  // -1 to 1: slides the blend until only `from` (-1) or only `to` (1) is left

  bool operator==(const Gradient&) const = default;
};

enum class SpriteFit {
  Stretch,  // nine-sliced when the sprite has a border
  Contain,  // keeps its aspect, whole, centred
  Cover,    // keeps its aspect, fills the rectangle, cropped
};

struct SpriteLook {
  Color color;
  SpriteFit fit = SpriteFit::Stretch;
  float cornerRadius = 0;            // rounds off the corners of a picture
  std::optional<Gradient> gradient;  // multiplies `color`
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::LeftToRight;
  float reveal = 1;  // the picture transition: a soft wipe from 0, hidden, to 1, shown
};

// Draws into `state.rect`. With no sprite it draws a plain colour.
void PaintSprite(DrawList& list, const DrawState& state, const Sprite& sprite, const SpriteLook& look);

}  // namespace engine
