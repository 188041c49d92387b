/*
 * Works out a stat's share of its maximum in one helper, from which the caption, the bar and the
 * heart all follow.
 */
#include "screens/characters/affection.h"

#include <algorithm>
#include <cmath>

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"

namespace {

// Multiplied before it is divided, or 29 of 100 would come out a hair under 29.
double Percent(const Stat& stat) {
  // A stat with no maximum counts as full, which also avoids dividing by zero.
  if (stat.maxValue <= 0) return 100;
  return std::min(100.0, DataManager::Ins()->GetStatValue(stat) * 100.0 / stat.maxValue);
}

}  // namespace

// 399 of 400 is 99.75, which the format alone would round to "100%" while the heart is still
// white.
std::string AffectionPercent(const Stat& stat) { return fmt::format("{:.0f}%", std::floor(Percent(stat))); }

void ShowAffection(const Stat& stat, Image& bar, Image& heart) {
  const double percent = Percent(stat);
  bar.SetFillAmount(static_cast<float>(percent / 100));
  heart.SetColor(percent >= 100 ? qirn::ui::GameUIComponent::Ins()->heartFullColor : kWhite);
}
