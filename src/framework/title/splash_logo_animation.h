// The logo that plays once when the application starts.
#pragma once

#include "engine/scene/component.h"

inline namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class SplashLogoAnimation : public Component {
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<Image> iconImage;
  float waitTime = 1;     // seconds for which the logo is fully shown
  float fadeTime = 0.5f;  // seconds, each way

  // Calls back at the end, then destroys the splash.
  void DoAnimation(Action callback);
};
