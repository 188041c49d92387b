/*
 * Fades the logo in over the backdrop, holds it, then fades the splash out as a whole, which by
 * default takes 0.5 + 1 + 0.5 = 2 seconds.
 */
#include "framework/title/splash_logo_animation.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

void SplashLogoAnimation::DoAnimation(Action callback) {
  iconImage->SetAlpha(0);
  SetActive(true);
  tween::MakeSequence(this)
      .Append(tween::Fade(*iconImage, 1, fadeTime))
      .AppendInterval(waitTime)
      .Append(tween::Fade(*canvasGroup, 0, fadeTime))
      .OnComplete(this, [this, callback = std::move(callback)] {
        Object().Destroy();
        Call(callback);
      });
}
