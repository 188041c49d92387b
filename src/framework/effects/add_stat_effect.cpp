/*
 * Fills the badge, fades it in while the icon spins and holds it for `waitTime`; `Leave` then
 * lifts and fades it and recycles the object.
 */
#include "framework/effects/add_stat_effect.h"

#include <numbers>

#include "core/define.h"
#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "framework/effects/character_sticker.h"
#include "framework/sound_manager.h"

namespace {

constexpr float kLeavingRise = 20;

}  // namespace

void AddStatEffect::Show(int charId, int increase, Vec2 pos) {
  qirn::media::SoundManager::EFM_Play(Define::EFM_DING);
  iconImage->SetSprite(CharacterSticker(charId));
  increaseText->SetText(fmt::format("{}{}", increase > 0 ? "+" : "", increase));
  Object().SetLocalPosition(pos);

  tween::Kill(canvasGroup);
  canvasGroup->SetAlpha(0);
  tween::Fade(*canvasGroup, 1, fadeTime).OnComplete(this, [this] {
    tween::DelayedCall(this, waitTime, [this] { Leave(); }).SetRealTime();
  });
  // The width follows the cosine of the angle, so the icon narrows, flips and widens. The default
  // 720 degrees are two full turns and end at cos(4π) = 1, unmirrored.
  tween::Value(this, 0, rotateY * std::numbers::pi_v<float> / 180, rotateTime,
               [this](float radians) { iconImage->Object().SetScale({std::cos(radians), 1}); });
}

void AddStatEffect::Leave() {
  tween::MoveY(Object(), kLeavingRise, fadeTime).SetRelative();
  tween::Fade(*canvasGroup, 0, fadeTime).OnComplete(this, [this] { Pool::Recycle(Object()); });
}
