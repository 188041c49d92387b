/*
 * Turns a payment or a claim into changes of the save and of what is on screen. The balance and
 * side story steps write through `DataManager` and then move a counter or log an event; the video
 * steps decide whether an ad has to run and how long the next one must wait. The two refreshes do
 * nothing while their screen does not exist.
 */
#include "screens/shop/rewards.h"

#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "online/ads/plugin_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;

namespace rewards {

// `amount` is a change and not a new total: an exchange of 300 gems for 30 tickets passes -300 and
// then 30.
void ChangeBalance(PriceType type, int amount, bool isAnimated) {
  if (type == PriceType::Ticket) {
    DataManager::Ins()->SetTicketAmount(amount);
    GameUIComponent::Ins()->UpdateTicketUI(isAnimated);
  } else if (type == PriceType::Gem) {
    DataManager::Ins()->SetGemAmount(amount);
    GameUIComponent::Ins()->UpdateGemUI(isAnimated);
  }
}

void GrantSideStory(int storyNum) {
  DataManager::Ins()->SetBuySideStory(storyNum, true);
  FirebaseManager::Ins()->LogEvent(fmt::format("sidestory_pur_{}", storyNum));
}

void WatchVideo(Action reward, Action noReward) {
  if (DataManager::Ins()->GetAdState()) return reward();
  PluginManager::Ins()->applovinAdapter->ShowAd(std::move(reward), std::move(noReward));
}

// A time that cannot be parsed counts as the earliest date, which leaves no wait. Dropping the
// fraction of `waited` rounds the rest up: with a `fullTime` of 300, 299.5 seconds waited still
// give 1, so 0 means that the wait is really over.
int VideoCoolTime(int fullTime) {
  const DateTime watched = DateTime::Parse(DataManager::Ins()->userData.lobbyAdTime).value_or(DateTime::Min());
  // A clock that is behind the last video never lengthens the wait.
  const double waited = std::max(TimeManager::Ins()->ServerTime() - watched, 0.0);
  return waited < fullTime ? fullTime - static_cast<int>(waited) : 0;
}

// Minutes do not carry over into hours: 3725 seconds give "62:05".
std::string CoolTimeCaption(int seconds) { return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60); }

void RefreshShop() {
  if (const auto shop = GameUIComponent::Ins()->storeUIComponent) shop->UpdateUI();
}

void RefreshBag() {
  if (const auto bag = GameUIComponent::Ins()->myinfoUIComponent) bag->UpdateUI();
}

std::string Times(int count) { return fmt::format("x{}", count); }

}  // namespace rewards
