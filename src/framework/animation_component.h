// What a component on an animated object implements to hear the events of its clips. See
// `AnimationUtility::ForwardEvents`.
#pragma once

#include <string>

namespace qirn::ui {

class IAnimationComponent {
 public:
  virtual ~IAnimationComponent() = default;
  virtual void PlayAnimation(const std::string& animationKey) = 0;
  virtual void PlayEffectSound(const std::string& fileName) = 0;
  virtual void OnAnimationEnd() = 0;
};

}  // namespace qirn::ui
