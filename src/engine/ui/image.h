// A picture that fills its object's rectangle.
#pragma once

#include "engine/graphics/sprite_painter.h"
#include "engine/ui/graphic.h"

inline namespace engine {

class Image : public Graphic {
 public:
  // Shows nothing while its sprite is none.
  explicit Image(Sprite sprite = {}, Color color = kWhite) : Graphic(color), sprite(std::move(sprite)) {}
  // A plain rectangle of colour.
  explicit Image(Color color) : Graphic(color), solid(true) {}

  const Sprite& GetSprite() const { return sprite; }
  void SetSprite(const Sprite& value) { Change(sprite, value); }
  // Gives the object the sprite's own size.
  void SetNativeSize();

  Image& SetFit(SpriteFit fit);
  Image& SetCornerRadius(float radius);
  const std::optional<Gradient>& GetGradient() const { return look.gradient; }
  Image& SetGradient(const std::optional<Gradient>& gradient);
  Image& SetFillMethod(FillMethod method);
  float FillAmount() const { return look.fillAmount; }
  void SetFillAmount(float amount);
  float Reveal() const { return look.reveal; }
  void SetReveal(float factor);

 protected:
  void Draw(DrawList& list, const DrawState& state) override;

 private:
  Sprite sprite;
  SpriteLook look;
  bool solid = false;
};

}  // namespace engine
