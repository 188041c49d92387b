#include "screens/shop/rewards.h"

#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "online/ads/plugin_manager.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;

namespace rewards {

void ChangeBalance(PriceType type, int amount, bool isAnimated) {
  if (type == PriceType::Ticket) {
    DataManager::Ins()->SetTicketAmount(amount);
    GameUIComponent::Ins()->UpdateTicketUI(isAnimated);
  } else if (type == PriceType::Gem) {
    DataManager::Ins()->SetGemAmount(amount);
    GameUIComponent::Ins()->UpdateGemUI(isAnimated);
  }
}

void WatchVideo(Action reward, Action noReward) {
  if (DataManager::Ins()->GetAdState()) return reward();
  PluginManager::Ins()->applovinAdapter->ShowAd(std::move(reward), std::move(noReward));
}

void RefreshShop() {
  if (const auto shop = GameUIComponent::Ins()->storeUIComponent) shop->UpdateUI();
}

void RefreshBag() {
  if (const auto bag = GameUIComponent::Ins()->myinfoUIComponent) bag->UpdateUI();
}

std::string Times(int count) { return fmt::format("x{}", count); }

}  // namespace rewards
