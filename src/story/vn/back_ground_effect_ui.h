// Plays the clip of a stage effect, such as rain or drifting lights.
#pragma once

#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "framework/animation_component.h"

namespace qirn::ui {

class BackGroundEffectUI : public Component, public IAnimationComponent {
 public:
  void Initialize();
  // An empty name does nothing.
  void Play(const std::string& aniName);
  void Stop();

  void PlayAnimation(const std::string& /*animationKey*/) override {}
  void PlayEffectSound(const std::string& fileName) override;
  void OnAnimationEnd() override;

  Ref<Animator> animator;
  Ref<Image> contentImage;

 protected:
  void OnEnable() override;
  void OnDisable() override { OnAnimationEnd(); }

 private:
  void Load();
  void OnAnimationLoaded();

  std::string pendingName;  // asked for while the stage was not shown
};

}  // namespace qirn::ui
