// The gems that a keepsake, a profile fact or a love letter pays once.
#pragma once

#include <string>
#include <string_view>

#include "core/define.h"
#include "core/setting.h"
#include "framework/sound_manager.h"
#include "screens/shop/rewards.h"

// `setting` names the amount. The caption reads "+5".
inline std::string GemRewardCaption(std::string_view setting) {
  return "+" + std::to_string(Settings().ToInt(setting));
}

// True when it has paid, which the caller then records.
inline bool PayGemReward(std::string_view setting, bool isUnlocked, bool isTaken) {
  using qirn::media::SoundManager;
  if (!isUnlocked) SoundManager::EFM_Play(Define::EFM_MENU_LOCK_TICK);
  if (!isUnlocked || isTaken) return false;
  SoundManager::EFM_Play(Define::EFM_GEM);
  rewards::ChangeBalance(PriceType::Gem, Settings().ToInt(setting), false);
  return true;
}
