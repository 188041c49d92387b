// Base of what is drawn in a colour: pictures and texts. A graphic takes no presses by itself; see `PointerHandler`.
#pragma once

#include "engine/graphics/color.h"
#include "engine/scene/component.h"

inline namespace engine {

class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color value) { Change(color, value); }
  void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }

 protected:
  explicit Graphic(Color color) : color(color) {}

 private:
  Color color;
};

}  // namespace engine
