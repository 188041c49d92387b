// Wipes the image on its object in and out.
#pragma once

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

 private:
  void Play(float from, float to);
  void Apply(float value);

  float factor = 1;
};

}  // namespace engine
