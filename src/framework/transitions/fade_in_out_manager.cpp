/*
 * Shows an overlay with one clip and takes it away with another. The manager finds the control for
 * a type and remembers in m_FadeInType that an overlay is in, until a fade-out clears it. The
 * control plays the clip and holds the callbacks of that clip. The clip's events come back through
 * PlayAnimation and OnAnimationEnd, which run them.
 */
#include "framework/transitions/fade_in_out_manager.h"

#include "core/define.h"
#include "framework/scene_instance.h"
#include "framework/sound_manager.h"

void FadeInOutControl::Initialize() {
  SetDisable();
  m_StartAction = nullptr;
  m_EndAction = nullptr;
  m_Animator->Rebind();
}

float FadeInOutControl::FadeIn(AnimationKeyAction startAction, Action endAction) {
  return Play(kFadeInState, FADE_IN, std::move(startAction), std::move(endAction));
}

float FadeInOutControl::FadeOut(AnimationKeyAction startAction, Action endAction) {
  return Play(kFadeOutState, FADE_OUT, std::move(startAction), std::move(endAction));
}

float FadeInOutControl::Play(const char* state, int clip, AnimationKeyAction startAction, Action endAction) {
  SetEnable();
  m_StartAction = std::move(startAction);
  m_EndAction = std::move(endAction);
  m_Animator->Play(state);
  return m_Animator->ClipLength(clip);
}

// Empties the field as it is read, so the end callback runs at most once, whether the clip's end
// or a return of focus takes it.
Action FadeInOutControl::TakeEndAction() { return std::exchange(m_EndAction, nullptr); }

void FadeInOutControl::PlayAnimation(const std::string& animationKey) {
  // A copy, since the callback may start another clip and so replace itself.
  Call(AnimationKeyAction(m_StartAction), animationKey);
}

void FadeInOutControl::OnAnimationEnd() {
  // Read before the callback, which may start a fade-in on this same control; the second check
  // then leaves the overlay active. After a fade-in it stays up too, since it has to cover the
  // scene.
  const bool wasLeaving = m_Animator->CurrentState() == kFadeOutState;
  Guarded("the end of an overlay", [&] { Call(TakeEndAction()); });
  if (wasLeaving && m_Animator->CurrentState() == kFadeOutState) SetDisable();
}

Ref<FadeInOutManager> FadeInOutManager::Ins() { return SceneInstance<FadeInOutManager>(); }

void FadeInOutManager::Initialize() {
  for (const FadeInOutData& overlay : m_fadeInOutArray) overlay.m_component->Initialize();
  m_FadeInType = FADE_TYPE::NONE;
}

float FadeInOutManager::PlayFadeIN(FADE_TYPE type, AnimationKeyAction startAction, Action endAction) {
  if (m_FadeInType == FADE_TYPE::NONE) {
    m_FadeInType = type;
  } else if (m_control) {
    // Hides the overlay that is still in and drops its callbacks without running them.
    m_control->Initialize();
  }
  for (const FadeInOutData& overlay : m_fadeInOutArray) {
    if (overlay.m_type == type) m_control = overlay.m_component;
  }
  m_LastFadeState = FATE_STATE::IN;
  return m_control ? m_control->FadeIn(std::move(startAction), std::move(endAction)) : 0;
}

float FadeInOutManager::PlayFadeOUT(FADE_TYPE type, AnimationKeyAction startAction, Action endAction) {
  if (type == FADE_TYPE::NONE && m_FadeInType == FADE_TYPE::NONE) return 0;
  float seconds = 0;
  if (m_control) {
    seconds = m_control->FadeOut(std::move(startAction), std::move(endAction));
    // Has to come before m_FadeInType is cleared, since that type picks the sound.
    EFM_Play();
  }
  m_FadeInType = FADE_TYPE::NONE;
  m_LastFadeState = FATE_STATE::OUT;
  return seconds;
}

void FadeInOutManager::PlayFadeOUT(AnimationKeyAction startAction, Action endAction) {
  PlayFadeOUT(FADE_TYPE::NONE, std::move(startAction), std::move(endAction));
}

void FadeInOutManager::EFM_Play() const {
  if (m_FadeInType == FADE_TYPE::CLOCK) qirn::media::SoundManager::EFM_Play(Define::FADE_OUT_CLOCK_EFM);
  if (m_FadeInType == FADE_TYPE::WAVE) qirn::media::SoundManager::EFM_Play(Define::FADE_IN_WAVE_EFM);
}

void FadeInOutManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || m_FadeInType == FADE_TYPE::NONE || m_LastFadeState != FATE_STATE::IN || !m_control) return;
  // The story counts on the end of the fade-in to give input back.
  const Action pending = m_control->TakeEndAction();
  // Play overwrites the stored callbacks, so the pending one had to be taken out before this call.
  PlayFadeOUT(nullptr, nullptr);
  Call(pending);
}
