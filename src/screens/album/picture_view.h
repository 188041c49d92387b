// An album picture at full size, with its description on an overlay or a clip that plays over it. The detail window and
// the older history panel both show one.
#pragma once

#include <string>

#include "data/tables/rows.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/animation_component.h"

class HistoryAnimationUIComponent : public Component, public qirn::ui::IAnimationComponent {
 public:
  void Initialize();
  void Play(const std::string& aniName);
  void Stop();

  void PlayAnimation(const std::string& /*animationKey*/) override {}
  void PlayEffectSound(const std::string& fileName) override;
  void OnAnimationEnd() override { Stop(); }

  Ref<Animator> animator;
  Ref<Image> contentImage;

 protected:
  void OnDisable() override { contentImage->SetActive(false); }

 private:
  void OnAnimationLoaded();
};

namespace album {

class PictureView {
 public:
  void Initialize() const;
  void Show(const Gallery& entry, bool offersClip);
  bool IsDescriptionUp() const { return popoverImage->IsActive(); }
  void ToggleDescription();
  void PlayClip(const std::string& name) const;
  void StopClip() const;

  Ref<Image> image;
  Ref<Image> popoverImage;  // the dark overlay behind the description
  Ref<Text> descriptionText;
  Ref<Text> tap2descriptionText;
  Ref<HistoryAnimationUIComponent> m_animationCtrl;  // optional
  Ref<SceneObject> m_animationPlayBtn;               // optional

 private:
  Sequence _contentSwitchingSequence;
};

}  // namespace album
