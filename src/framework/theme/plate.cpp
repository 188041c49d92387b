/*
 * Builds the sprites of a rounded surface when its style is set, then paints them from back to
 * front: shadow, fill, outline.
 */
#include "framework/theme/plate.h"

namespace theme {

void Plate::SetStyle(const PlateStyle& value) {
  style = value;
  SetSprite(Sprite::Rounded(style.radius));
  SetColor(style.color);
  SetGradient(style.gradient);
  outline = style.outline.a > 0 ? Sprite::RoundedOutline(style.radius, style.outlineWidth) : Sprite();
  shadow = style.shadow > 0 ? Sprite::SoftShadow(style.radius + style.shadow, 2 * style.shadow) : Sprite();
  MarkChanged();
}

void Plate::Draw(DrawList& list, const DrawState& state) {
  // How far the fill has faded from its style, which the outline and shadow follow. At 0.5, the
  // shadow's alpha is 0.3 * 0.5 * 0.5 = 0.075. A clear style has no ratio and counts as 1.
  const float alpha = style.color.a > 0 ? GetColor().a / style.color.a : 1;
  if (shadow) {
    const Vec2 reach{style.shadow, style.shadow};
    const Vec2 drop{0, -style.shadow / 2};
    DrawState below = state;
    below.rect = {state.rect.min - reach + drop, state.rect.max + reach + drop};
    PaintSprite(list, below, shadow, {.color = kNight.WithAlpha(0.3f * alpha * alpha)});
  }
  Image::Draw(list, state);
  if (outline) PaintSprite(list, state, outline, {.color = style.outline.WithAlpha(style.outline.a * alpha)});
}

}  // namespace theme
