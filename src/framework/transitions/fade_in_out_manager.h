// Plays the animated overlays, a clock and a wave, that the story shows over the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/motion/animator.h"
#include "framework/animation_component.h"

// Receives the key of each `PlayAnimation` event of an overlay's clip.
using AnimationKeyAction = std::function<void(const std::string&)>;

// One overlay. Its animator has the states "FadeIn" and "FadeOut", in that order.
class FadeInOutControl : public Component, public qirn::ui::IAnimationComponent {
 public:
  static constexpr int FADE_IN = 0, FADE_OUT = 1;
  static constexpr const char* kFadeInState = "FadeIn";
  static constexpr const char* kFadeOutState = "FadeOut";

  // Hides the overlay at once.
  void Initialize();
  void SetEnable() { SetActive(true); }
  void SetDisable() { SetActive(false); }
  // Both return the clip's length in seconds.
  float FadeIn(AnimationKeyAction startAction, Action endAction);
  float FadeOut(AnimationKeyAction startAction, Action endAction);
  // The end callback if it has not run yet; it is then the caller's to run.
  Action TakeEndAction();

  void PlayAnimation(const std::string& animationKey) override;
  void PlayEffectSound(const std::string& /*fileName*/) override {}
  void OnAnimationEnd() override;

  Ref<Animator> m_Animator;

 private:
  float Play(const char* state, int clip, AnimationKeyAction startAction, Action endAction);

  AnimationKeyAction m_StartAction;
  Action m_EndAction;
};

class FadeInOutManager : public Component {
 public:
  enum class FADE_TYPE : int { CLOCK = 0, WAVE = 1, NONE = 2 };
  enum class FATE_STATE : int { NONE = 0, IN = 1, OUT = 2 };

  struct FadeInOutData {
    FADE_TYPE m_type;
    Ref<FadeInOutControl> m_component;
  };

  static Ref<FadeInOutManager> Ins();

  // Hides every overlay.
  void Initialize();
  // These two return the clip's length in seconds; with 0 nothing plays and no callback runs.
  float PlayFadeIN(FADE_TYPE type, AnimationKeyAction startAction, Action endAction);
  // Takes away the overlay in use, whatever `type` says.
  float PlayFadeOUT(FADE_TYPE type, AnimationKeyAction startAction, Action endAction);
  // Does nothing unless an overlay is in.
  void PlayFadeOUT(AnimationKeyAction startAction, Action endAction);

  std::vector<FadeInOutData> m_fadeInOutArray;

 protected:
  void OnCreate() override { Initialize(); }
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void EFM_Play() const;

  Ref<FadeInOutControl> m_control;
  FADE_TYPE m_FadeInType = FADE_TYPE::NONE;
  FATE_STATE m_LastFadeState = FATE_STATE::NONE;
};
