// Wipes the image on its object in and out.
#pragma once

#include <optional>

#include "engine/scene/component.h"

inline namespace engine {

class PictureTransition : public Component {
 public:
  float duration = 1;  // seconds of game time

  // From 0, hidden, to 1, shown. Setting it stops a running animation.
  float Factor() const { return factor; }
  void SetFactor(float value);
  // Each plays from its start.
  void Show();
  void Hide();

 protected:
  void OnAnimate() override;

 private:
  void Apply(float value);

  float factor = 1;
  std::optional<float> target;
};

}  // namespace engine
