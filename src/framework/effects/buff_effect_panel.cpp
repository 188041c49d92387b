/*
 * Plays the panel as a single sequence of fade-in, heart fills and fade-out, after which the panel
 * hides itself. Hiding it sooner kills the sequence through `OnDisable`.
 */
#include "framework/effects/buff_effect_panel.h"

#include "core/define.h"
#include "data/tables/data_base_manager.h"
#include "framework/effects/character_sticker.h"
#include "framework/sound_manager.h"

namespace {

constexpr int kFills = 3;

}  // namespace

void BuffEffectPanel::Show(const Item& item) {
  qirn::media::SoundManager::EFM_Play(Define::EFM_HEART_FILL);
  text->SetText(fmt::format("+{}", item.buffValue));
  // A `buffType` of 0 shows `cha_sticker_2`.
  thumbnailImage->SetSprite(CharacterSticker(item.buffType + kFirstStatSticker));
  SetActive(true);
  progressImage->SetFillAmount(0);
  canvasGroup->SetAlpha(0);

  // With the default times the whole sequence takes 0.3 + 3 × 0.6 + 0.3 = 2.4 seconds.
  sequence = tween::MakeSequence(this).Append(tween::Fade(*canvasGroup, 1, fadeTime));
  for (int fill = 0; fill < kFills; ++fill) {
    sequence.Append(
        tween::Value(this, 0, 1, progressTime, [this](float amount) { progressImage->SetFillAmount(amount); }));
  }
  sequence.Append(tween::Fade(*canvasGroup, 0, fadeTime)).OnComplete(this, [this] { SetActive(false); });
}
