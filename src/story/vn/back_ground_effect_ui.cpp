/*
 * Plays one stage effect at a time in a single image. Play stores the name, Load takes it and
 * fetches the clip, and the callback shows the image and starts the clip. A name given while the
 * stage is hidden waits for OnEnable, and disabling the component cleans up just as the clip's own
 * end does.
 */
#include "story/vn/back_ground_effect_ui.h"

#include "framework/animation_utility.h"
#include "framework/sound_manager.h"

namespace qirn::ui {

using util::AnimationUtility;

void BackGroundEffectUI::Initialize() {
  AnimationUtility::GetAnimatorOverrideController(*animator);
  contentImage->SetActive(false);
  SetActive(false);
}

void BackGroundEffectUI::Play(const std::string& aniName) {
  if (aniName.empty()) return;
  pendingName = aniName;
  if (IsActiveInScene()) Load();
}

void BackGroundEffectUI::OnEnable() { Load(); }

void BackGroundEffectUI::Load() {
  if (pendingName.empty()) return;
  StopAllRoutines();
  // The name is emptied as it is handed over, so the next enabling does not load it again.
  AnimationUtility::LoadClip(*animator, *this, std::exchange(pendingName, {}),
                             Tie(this, &BackGroundEffectUI::OnAnimationLoaded));
}

void BackGroundEffectUI::OnAnimationLoaded() {
  contentImage->SetActive(true);
  animator->SetTrigger(Animator::kSlotTrigger);
}

void BackGroundEffectUI::Stop() {
  // A name still waiting is dropped too, or the effect would start at the next enabling.
  pendingName.clear();
  if (animator && animator->HasOverride()) AnimationUtility::UnloadClip(*animator);
}

void BackGroundEffectUI::PlayEffectSound(const std::string& fileName) { media::SoundManager::EFM_Play(fileName); }

void BackGroundEffectUI::OnAnimationEnd() {
  Stop();
  if (!contentImage) return;
  contentImage->SetActive(false);
  contentImage->SetSprite({});
  // A clip may leave the image tinted; the next one starts from white.
  contentImage->SetColor(kWhite);
}

}  // namespace qirn::ui
