/*
 * Shows the price in gems beside the tickets they buy, and on confirmation closes itself, checks
 * the network and then the balance, and passes the exchange to the shop.
 */
#include "framework/popups/change_money_popup_message.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/shop/store_ui_component.h"

void ChangeMoneyPopupMessage::SetupElement(const Sprite& sprite, int gem, int ticket, Action myOnCloseCallBack) {
  PopupMessage::SetupElement(Lang(texts::kExchangePrompt), BaseDBLang(Define::BTN_OK),
                             Tie(this, &ChangeMoneyPopupMessage::Confirm, sprite, gem, ticket), Lang(texts::kClose),
                             ThenClose(), std::move(myOnCloseCallBack));
  itemImage->SetSprite(sprite);
  itemText->SetText(fmt::format("x{}", ticket));
  priceImage->SetSprite(DataBaseManager::GetPriceTypeStickerSprite(PriceType::Gem, false));
  priceText->SetText(fmt::format("x{}", gem));
}

void ChangeMoneyPopupMessage::Confirm(const Sprite& sprite, int gem, int ticket) {
  // Closed before the check starts, so the rest is tied to the hub and not to this popup, and the
  // values are captured by copy.
  Dispose();
  const auto hub = qirn::ui::GameUIComponent::Ins();
  AppMain::Ins()->CheckNetwork(Tie(hub, [hub, sprite, gem, ticket] {
    // The balance is read inside the callback, so it is the one at the time of the exchange.
    if (DataManager::Ins()->GetGemAmount() < gem) return hub->NotEnoughMoney(PriceType::Gem, gem);
    hub->storeUIComponent->ChangeGemToTicket(sprite, gem, ticket);
  }));
}
