// What the hub does for the title bar and the other screens.
#include <algorithm>

#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/os/device.h"
#include "framework/hub_screens.h"
#include "framework/popups/image_popup_message.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/store_button.h"
#include "services/service_config.h"

namespace qirn::ui {
namespace {

using UIExtension::PopupMessageUtility;

// These two are the tab numbers that `OnStoreTabSwitchBtnClick` receives from the shortage
// prompts.
constexpr int kGemStoreTab = 1;
constexpr int kTicketStoreTab = 2;
constexpr int kProfileAlertCount = 6;

// A configured address wins. Otherwise one is put together from the content address, which must
// end in a slash because none is added: "terms" in Korean ends in `Notice/terms-ko.html`. Any
// language but Korean gets the English page.
void OpenPage(std::string_view name, const std::string& koreanUrl, const std::string& otherUrl) {
  const bool isKorean = DataManager::Ins()->LanguageSetting() == Languages::KOR;
  const std::string& configured = isKorean ? koreanUrl : otherUrl;
  const std::string& content = services::ServiceConfig::Current().contentUrl;
  Device::OpenUrl(configured.empty() ? fmt::format("{}Notice/{}-{}.html", content, name, isKorean ? "ko" : "en")
                                     : configured);
}

}  // namespace

// If the mailbox is open already, only the click sounds. Otherwise it opens first and the windows
// it replaces vanish without their closing animation.
void GameUIComponent::OnMailBtnClick() {
  media::SoundManager::Click();
  if (!mailUIComponent || mailUIComponent->IsActive()) return;
  mailUIComponent->OnComponentAppears();
  HideAtOnce({itemInfoUIComponent, settingUIComponent, storeUIComponent});
}

// In the lobby the other windows stay as they are; only during a story are settings and shop
// hidden.
void GameUIComponent::OnProfileBtnClick() {
  if (!likeUIComponent) return;
  if (uiType == UIType::Chat) HideAtOnce({settingUIComponent, storeUIComponent});
  OpenUnlessOpen(likeUIComponent);
  // The alerts must be consecutive enum values, since they are reached by adding 0 to 5 to
  // `profile1`. They are cleared even if the window was open before.
  for (int i = 0; i < kProfileAlertCount; ++i) DataManager::Ins()->SetAlert(AlertType::profile1 + i, false);
}

void GameUIComponent::OnSettingBtnClick() {
  if (!settingUIComponent || settingUIComponent->IsActive()) return;
  // `HideAtOnce` skips what a window does at the end of closing, so a replaced window does not
  // resume the story behind the settings.
  if (uiType == UIType::Chat) HideAtOnce({likeUIComponent, profileInfoUIComponent});
  settingUIComponent->Show();
  HideAtOnce({itemInfoUIComponent, storeUIComponent, mailUIComponent});
}

// The shop opens only after the ticket agreement has been accepted. Until then each press brings
// up the prompt instead.
void GameUIComponent::OnStoreBtnClick() {
  if (DataManager::Ins()->TicketManagingAgreementState()) return OpenUnlessOpen(storeUIComponent);

  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::TwoButton);
  const auto agree = [this] {
    DataManager::Ins()->SetTicketManagingAgreementState(true);
    // The consent goes to the cloud as well as into the local save, before the shop opens.
    FirebaseManager::Ins()->SaveTicketManagingAgreementState();
    OpenUnlessOpen(storeUIComponent);
  };
  const auto decline = [this, popup] {
    // The prompt is removed first, so that the back-key step after it acts on what lies behind.
    // With no window open during a story, that can be the lobby prompt.
    popup->Dispose();
    OnEscClick();
  };
  popup->SetupElement(Lang(texts::kTicketAgreementPrompt), BaseDBLang(Define::BTN_OK),
                      popup->ThenClose(Tie(this, agree)), BaseDBLang(base_texts::kCancel), Tie(this, decline));
}

void GameUIComponent::UpdateTicketUI(bool isAni) {
  if (titleBarUI) titleBarUI->ticketButton->UpdateUI(isAni);
}

void GameUIComponent::UpdateGemUI(bool isAni) {
  if (titleBarUI) titleBarUI->gemButton->UpdateUI(isAni);
}

void GameUIComponent::UpdateUI() {
  UpdateTicketUI(false);
  UpdateGemUI(false);
}

// Gems and tickets lead to their shop tabs. An item leads to its dialog, and any other type, or an
// item without a table row, shows nothing.
void GameUIComponent::NotEnoughMoney(PriceType type, int price, int itemIndex) {
  if (type == PriceType::Gem) return ShowCurrencyShortage(type, kGemStoreTab);
  if (type == PriceType::Ticket) return ShowCurrencyShortage(type, kTicketStoreTab);
  const RowRef<Item> item = type == PriceType::Item ? DataBaseManager::GetItem(itemIndex) : nullptr;
  if (!item) return;

  // An item marked for the shop gets a plain notice with one button, without the offer to view it.
  if (item->showType == ShowType::Store) {
    PopupMessageUtility::Ins()->CreateOneButtonPopup(Lang(texts::kNotEnoughItems));
    return;
  }
  // The second line names the item and the amount: a price of 3 reads as the title followed by X3.
  PopupMessageUtility::Ins()->CreateYesNoPopup(fmt::format("{} {}\n{} X{}", Lang(texts::kNotEnoughItems),
                                                           Lang(texts::kViewItemQuestion), Lang(item->title), price),
                                               Tie(this, [this, item] { itemInfoUIComponent->Show(*item, false); }));
}

// Any currency other than gems gets the ticket text, so only those two should be passed.
void GameUIComponent::ShowCurrencyShortage(PriceType currency, int storeTab) {
  const auto popup = PopupMessageUtility::Ins()
                         ->CreateMessage(PopupMessageUtility::MessageType::ImageTwoButton)
                         .As<ImagePopupMessage>();
  const auto goToStore = [this, storeTab] {
    // The tab is chosen before the shop appears, so that it opens on the right one.
    storeUIComponent->OnStoreTabSwitchBtnClick(storeTab);
    storeUIComponent->OnComponentAppears();
  };
  popup->SetupElement(DataBaseManager::GetPriceTypeStickerSprite(currency, false),
                      Lang(currency == PriceType::Gem ? texts::kNotEnoughGems : texts::kNotEnoughTickets),
                      Lang(texts::kGoToShop), popup->ThenClose(Tie(this, goToStore)), Lang(texts::kClose),
                      popup->ThenClose());
}

void GameUIComponent::GoToBag(ItemType tab) {
  // A gift can come by mail, where the mailbox and the popup that lists the mail's rewards would cover the bag.
  PopupMessageUtility::Ins()->CloseAll();
  // The affection window vanishes at once, while mailbox and shop close in their own way and so
  // still do their closing work.
  HideAtOnce({likeUIComponent});
  for (const auto& window : Screens{mailUIComponent, storeUIComponent}) {
    if (IsOpen(window)) window->OnComponentDisappears();
  }
  // The tab has to be set before the page appears, which then opens with it.
  myinfoUIComponent->itemMenuType = tab;
  myinfoUIComponent->OnComponentAppears();
}

void GameUIComponent::OnLobbyAdBtnClick() {
  DataManager& save = *DataManager::Ins();
  // Saved before the reward, so that no crash can keep the reward and forget the wait.
  save.SetLobbyAdTime(TimeManager::Ins()->ServerTime());
  save.SetTicketAmount(Settings().ToInt(CoreSystem::Setting::REWARDED_AD_REWARD_TICKET_AMOUNT));
  UpdateTicketUI(true);
  // Refreshed after the new time is stored, so that the lobby shows the wait that has just begun.
  if (lobbyUIComponent) lobbyUIComponent->UpdateAdUI();
  FirebaseManager::Ins()->SavelobbyAdTime();
}

void GameUIComponent::AddMailData(const MailData& data) {
  // The minimum time means that the mail never expires. Otherwise it must lie strictly before the
  // server time to count as expired; a mail whose time equals it is still listed.
  if (!data.time.IsMin() && data.time < TimeManager::Ins()->ServerTime()) {
    FirebaseManager::Ins()->RemoveMyMailBox(data, false);
  } else if (!IsMailDataExist(data)) {
    mailDatas.push_back(data);
  }
}

// Only the id is compared, so a mail that arrives again with other contents is not added and the
// listed one stays unchanged.
bool GameUIComponent::IsMailDataExist(const MailData& data) const {
  return std::ranges::any_of(mailDatas, [&](const MailData& listed) { return listed.id == data.id; });
}

void GameUIComponent::UpdateLikeUI() {
  if (IsOpen(likeUIComponent)) likeUIComponent->UpdateUI();
  // The bag is redrawn only while its `Buff` tab is chosen; on another tab it is left alone.
  if (IsOpen(myinfoUIComponent) && myinfoUIComponent->itemMenuType == ItemType::Buff) myinfoUIComponent->UpdateUI();
}

void GameUIComponent::OpenServiceURL() {
  const auto& pages = services::ServiceConfig::Current().pages;
  OpenPage("terms", pages.termsKorean, pages.terms);
}

void GameUIComponent::OpenPrivacyURL() {
  const auto& pages = services::ServiceConfig::Current().pages;
  OpenPage("privacy", pages.privacyKorean, pages.privacy);
}

}  // namespace qirn::ui
