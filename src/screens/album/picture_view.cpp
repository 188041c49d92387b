/*
 * Shows a picture whose description fades in and out over it, and plays a clip on top. A clip
 * takes two steps: Play asks for it by name, and OnAnimationLoaded raises the backdrop and starts
 * it. Stop undoes both, and the end of the clip leads there too. Whether the description is up is
 * read from the overlay's active flag alone, so the moment at which that flag changes matters.
 */
#include "screens/album/picture_view.h"

#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/animation_utility.h"
#include "framework/sound_manager.h"

using qirn::util::AnimationUtility;

void HistoryAnimationUIComponent::Initialize() {
  AnimationUtility::GetAnimatorOverrideController(*animator);
  contentImage->SetActive(false);
}

void HistoryAnimationUIComponent::Play(const std::string& aniName) {
  if (aniName.empty()) return;
  AnimationUtility::LoadClip(*animator, *this, aniName, Tie(this, &HistoryAnimationUIComponent::OnAnimationLoaded));
}

void HistoryAnimationUIComponent::OnAnimationLoaded() {
  // An empty slot would raise no end event, and its backdrop stay up.
  if (!animator->SlotClip()) return;
  contentImage->SetActive(true);
  contentImage->SetFit(SpriteFit::Contain);
  animator->SetTrigger(Animator::kSlotTrigger);
}

void HistoryAnimationUIComponent::Stop() {
  AnimationUtility::UnloadClip(*animator);
  contentImage->SetActive(false);
}

void HistoryAnimationUIComponent::PlayEffectSound(const std::string& fileName) {
  qirn::media::SoundManager::EFM_Play(fileName);
}

namespace album {

void PictureView::Initialize() const {
  if (m_animationCtrl) m_animationCtrl->Initialize();
}

void PictureView::Show(const Gallery& entry, bool offersClip) {
  // A fade left over from the last entry would go on changing the overlay and the text that are
  // reset below.
  _contentSwitchingSequence.Kill();
  tap2descriptionText->SetText("");
  tap2descriptionText->SetActive(true);
  image->SetSprite(DataBaseManager::GetAssetSprite(entry.imageCode));
  image->SetFit(SpriteFit::Contain);
  descriptionText->SetText(Lang(entry.informationCode));
  descriptionText->Object().SetScale(0);
  popoverImage->SetColor(kClear);
  // With the overlay inactive the description counts as down, so the next toggle raises it.
  popoverImage->SetActive(false);
  if (m_animationPlayBtn) m_animationPlayBtn->SetActive(offersClip);
}

void PictureView::ToggleDescription() {
  constexpr float kSeconds = 0.3f;
  constexpr Color kOverlay = kBlack.WithAlpha(0.8f);
  const bool raises = !IsDescriptionUp();
  // Captures copies, because on the way down it runs after this method has returned.
  const Action settle = [overlay = popoverImage, hint = tap2descriptionText, raises] {
    overlay->SetActive(raises);
    hint->SetActive(!raises);
  };

  _contentSwitchingSequence.Kill();
  _contentSwitchingSequence = tween::MakeSequence(popoverImage);
  _contentSwitchingSequence
      .Append(tween::Tint(*popoverImage, raises ? kOverlay : kClear, kSeconds).SetEase(Ease::OutCubic))
      .Join(tween::Scale(descriptionText->Object(), raises ? 1.0f : 0.0f, kSeconds).SetEase(Ease::OutCubic));
  // The overlay has to be active before it can be seen fading in, and has to stay so until it has
  // faded out. A toggle during the fade-in therefore lowers the description from wherever it has
  // got to.
  if (raises) {
    settle();
  } else {
    _contentSwitchingSequence.AppendCallback(settle);
  }
}

void PictureView::PlayClip(const std::string& name) const {
  if (m_animationCtrl) m_animationCtrl->Play(name);
}

void PictureView::StopClip() const {
  if (m_animationCtrl) m_animationCtrl->Stop();
}

}  // namespace album
