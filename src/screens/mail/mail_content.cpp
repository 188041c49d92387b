/*
 * Shows one mail and pays out its reward. A tap passes a network check and reaches Claim, which
 * turns away unknown rewards, shows the popup, calls GetReward and has the mailbox drop the row.
 * GetReward pays by mail type, and TakeMail then removes the mail from the hub's list and the
 * cloud. GetReward repeats the checks for taken and unknown mails, so it can also be called
 * without Claim.
 */
#include "screens/mail/mail_content.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/storage/save_file.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "online/ads/plugin_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/title_bar_ui.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/shop/rewards.h"
#include "screens/shop/shop_text_ids.h"
#include "screens/shop/store_ui_component.h"

using qirn::ui::GameUIComponent;
using qirn::UIExtension::PopupMessageUtility;

namespace {

constexpr int kRemoveAdsProduct = 1;

// The shop sells each lead's great gift in a parcel and on its own; one that comes by mail counts as both.
struct GreatGift {
  int item, parcelProduct, product;
};
// Item 30, for example, is sold in a parcel as product 3 and alone as product 14.
constexpr GreatGift kGreatGifts[] = {{30, 3, 14}, {31, 4, 15}, {32, 5, 16}, {33, 6, 17}};

// A number names one of the game's own texts; anything else is shown as staff typed it, and no markup in it is read.
void ShowWording(Text& text, const std::string& wording) {
  const std::optional<int> id = ParseInt(wording);
  TextStyle style = text.Style();
  // Set either way, so that a row filled again does not keep the setting of its earlier mail.
  style.richText = id.has_value();
  text.SetStyle(style);
  text.SetText(id ? Lang(*id) : wording);
}

// This mail has the type of an item but a product number as its index, so it has to be told apart
// before the index is looked up among the items.
bool RemovesAds(const MailData& mail) { return mail.type == MailData::kItem && mail.index == Define::STOREPRODUCT_AD; }

// Removing ads ends early and never reaches the item table. A mail with 2 of item 31 records 2 for
// products 4 and 15, and then for the item itself. The item's row must exist, which GetReward
// checks beforehand.
void GrantItem(const MailData& mail) {
  DataManager& save = *DataManager::Ins();
  if (RemovesAds(mail)) {
    save.SetStoreProductBuyCnt(kRemoveAdsProduct, 1);
    return PluginManager::Ins()->DoPurchaseRemoveAd();
  }
  for (const GreatGift& gift : kGreatGifts) {
    if (gift.item != mail.index) continue;
    save.SetStoreProductBuyCnt(gift.parcelProduct, mail.count);
    save.SetStoreProductBuyCnt(gift.product, mail.count);
  }
  save.SetItemCnt(Table::Item()[mail.index], mail.count);
}

// An item has two pictures; `itemPicture` picks the column.
Sprite PictureOf(const MailData& mail, int Item::* itemPicture) {
  switch (mail.type) {
    case MailData::kTickets:
      return DataBaseManager::GetPriceTypeStickerSprite(PriceType::Ticket, false);
    case MailData::kGems:
      return DataBaseManager::GetPriceTypeStickerSprite(PriceType::Gem, false);
    case MailData::kItem: {
      if (RemovesAds(mail)) return GameUIComponent::Ins()->noAdsSprite;
      // Uses Find because a row is also drawn for an item that the table lacks. The empty sprite
      // then makes UpdateUI fall back on `unknownSprite`.
      const RowRef<Item> item = Table::Item().Find(mail.index);
      return item ? DataBaseManager::GetAssetSprite((*item).*itemPicture) : Sprite();
    }
    case MailData::kPackage:
      return GameUIComponent::Ins()->packageSprite;
    default:
      return {};
  }
}

}  // namespace

void MailContent::UpdateUI(const MailData& mail) {
  // The row needs its own copy, since TakeMail erases the mail from the hub's list while the row
  // still uses it.
  data = mail;
  rewradBtn->text->SetText(Lang(texts::kClaim));
  const Sprite icon = PictureOf(data, &Item::iconImageCode);
  itemImage->SetSprite(icon ? icon : unknownSprite);
  countText->SetText(fmt::format("X{}", data.count));
  ShowWording(*titleText, data.title);
  ShowWording(*descText, data.desc);
  // A time at its minimum stands for a mail without an expiry and leaves the text empty.
  TimeText->SetText(data.time.IsMin() ? "" : data.time.ToLocalString() + "까지");
}

Sprite MailContent::RewardPicture() const { return PictureOf(data, &Item::imageCode); }

std::string MailContent::RewardAmount() const {
  return rewards::Times(data.index == Define::STOREPRODUCT_AD ? 1 : data.count);
}

bool MailContent::IsTaken() const { return FirebaseManager::Ins()->IsMailTaken(data.id); }

// Tickets and gems need no table row, so they are never unknown; the same goes for the removal of
// ads.
bool MailContent::IsRewardUnknown() const {
  if (data.type == MailData::kItem) return !RemovesAds(data) && !Table::Item().Contains(data.index);
  return data.type == MailData::kPackage && !Table::StoreProduct().Contains(data.index);
}

void MailContent::GetRewardBtnClick() { AppMain::Ins()->CheckNetwork(Tie(this, &MailContent::Claim)); }

void MailContent::Claim() {
  if (IsRewardUnknown()) {
    PopupMessageUtility::Ins()->CreateOneButtonPopup(Lang(texts::kMailNotClaimable));
    return;
  }
  // The popup comes before GetReward, while IsTaken still tells whether this call is going to pay.
  if (!IsTaken()) PopupMessageUtility::Ins()->CreateGetMailRewardPopup(RewardPicture(), RewardAmount());
  GetReward();
  // Held in a local because the row may be gone after RemoveMailContent; the lines after that call
  // use none of its members.
  const Ref<MailUIComponent> mailbox = GameUIComponent::Ins()->mailUIComponent;
  mailbox->RemoveMailContent(*this);
  mailbox->UpdateUI();
  AppMain::Ins()->DelayedCall(1, Tie(mailbox, &MailUIComponent::UpdateUI));
  rewards::RefreshBag();
}

void MailContent::GetReward() {
  if (IsTaken() || IsRewardUnknown()) return;
  // The reward and the receipt go to the cloud in one write, and count only if no other device claimed the mail first.
  const FirebaseManager::MailClaim claim(data.id);
  // The claim and the batch stay open until the method returns, so TakeMail falls within them
  // together with the reward.
  const SaveBatch batch;
  GameUIComponent& hub = *GameUIComponent::Ins();
  switch (data.type) {
    case MailData::kTickets:
      rewards::ChangeBalance(PriceType::Ticket, data.count, true);
      break;
    case MailData::kGems:
      rewards::ChangeBalance(PriceType::Gem, data.count, true);
      break;
    case MailData::kItem:
      GrantItem(data);
      rewards::RefreshShop();
      break;
    case MailData::kPackage:
      // Direct indexing relies on the IsRewardUnknown check above, which has already found the
      // product.
      hub.storeUIComponent->GetStoreProductReward(Table::StoreProduct()[data.index]);
      break;
    default:
      break;
  }
  TakeMail();
  // Comes after TakeMail, because the red dot depends on whether the hub's list is empty.
  hub.titleBarUI->CheckAlert();
}

void MailContent::TakeMail() const {
  // Matches by id, since `data` is a copy and not an element of the list.
  std::erase_if(GameUIComponent::Ins()->mailDatas, [&](const MailData& mail) { return mail.id == data.id; });
  FirebaseManager::Ins()->RemoveMyMailBox(data, true);
}
