/*
 * Collects the picture's settings in `look` and hands them to `PaintSprite` with the sprite,
 * skipping the call when there is nothing to show.
 */
#include "engine/ui/image.h"

#include "engine/scene/scene_object.h"

inline namespace engine {
namespace {

// Also sends a value that is not a number, such as 0 / 0, to 0.
float Fraction(float value) { return value > 0 ? std::min(value, 1.0f) : 0; }

}  // namespace

void Image::SetNativeSize() {
  // Without a sprite the object keeps its size.
  if (sprite) Object().SetSize(sprite.Size());
}

Image& Image::SetFit(SpriteFit fit) {
  Change(look.fit, fit);
  return *this;
}

Image& Image::SetCornerRadius(float radius) {
  Change(look.cornerRadius, radius);
  return *this;
}

Image& Image::SetGradient(const std::optional<Gradient>& gradient) {
  Change(look.gradient, gradient);
  return *this;
}

Image& Image::SetFillMethod(FillMethod method) {
  Change(look.fillMethod, method);
  return *this;
}

void Image::SetFillAmount(float amount) { Change(look.fillAmount, Fraction(amount)); }
void Image::SetReveal(float factor) { Change(look.reveal, Fraction(factor)); }

void Image::Draw(DrawList& list, const DrawState& state) {
  // The base class owns the colour, so the copy in `look` may be out of date until it is refreshed
  // here.
  look.color = GetColor();
  if ((sprite || solid) && look.color.a > 0) PaintSprite(list, state, sprite, look);
}

}  // namespace engine
