/*
 * Shows one SideSetting row as a card and acts on its click. Being owned and being open are
 * separate: the save knows the first, DataBaseManager the second, and a story can be either
 * without the other. UpdateUI refreshes ownership, CheckIsOpen refreshes both. SetData has to come
 * first, since the other steps read `story`, mostly without a check.
 */
#include "screens/side_stories/side_story_panel.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/sound_manager.h"
#include "screens/lobby/lobby_ui_component.h"
#include "screens/shop/item_info_ui_component.h"
#include "screens/shop/rewards.h"

using qirn::media::SoundManager;

namespace {

constexpr int kEveryLobbyTheme = -1;

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }
DataManager& Save() { return *DataManager::Ins(); }

bool IsCurrency(PriceType type) { return type == PriceType::Ticket || type == PriceType::Gem; }

}  // namespace

void SideStoryPanel::SetData(int id) {
  story = Table::SideSetting().Find(id);
  Object().SetName(fmt::format("SideStory{}", id));
  Init();
}

void SideStoryPanel::Init() {
  // Also for a card that is hidden, since the filter may show it.
  thumbnailImage->SetSprite(DataBaseManager::GetAssetSprite(story->thumbnail));
  // Other price types have no amount to show, so their price text stays empty. For an item,
  // `priceValue` picks the picture.
  if (IsCurrency(story->priceType) || story->priceType == PriceType::Item) {
    priceText->SetText(rewards::Times(story->price));
    priceImage->SetSprite(story->priceType == PriceType::Item
                              ? DataBaseManager::GetPriceTypeSprite(PriceType::Item, story->priceValue)
                              : DataBaseManager::GetPriceTypeStickerSprite(story->priceType, false));
  }
  ShowTexts();
  SetActive(IsInLobbyTheme());
  UpdateUI();
}

void SideStoryPanel::OnEnable() {
  // A card may be enabled before SetData has given it a row. Later the texts are looked up again
  // each time it is enabled.
  if (story) ShowTexts();
}

void SideStoryPanel::UpdateUI() {
  GrantIfFree();
  ShowOwnership();
}

void SideStoryPanel::CheckIsOpen() {
  // The cards outlive a reset or a sign-out, and the next account has its free stories to come.
  GrantIfFree();
  const bool isOpen = DataBaseManager::IsOpenSideStory(*story);
  // Asked after GrantIfFree, so a story that was just granted for nothing raises no alert. One of
  // type Change is granted here on opening and still announced. The check kept in the save stops a
  // repeat at the next visit.
  if (isOpen && !IsBought()) {
    if (story->priceType == PriceType::Change) rewards::GrantSideStory(story->num);
    if (!Save().GetSideStoryAlertCheck(story->num)) {
      Save().SetSideStoryAlertCheck(story->num, true);
      Save().SetAlert(AlertType::sideStory, true);
    }
  }
  ShowOwnership();
  openObj->SetActive(isOpen);
  notOpenObj->SetActive(!isOpen);
  lockObj->SetActive(!isOpen);
}

std::string SideStoryPanel::GetLockDescStr() const {
  std::string description = Lang(story->lockDescription);
  if (story->openType != SideStoryOpenType::Day) return description;
  // A value that does not parse as a date is shown as it stands in the table.
  const std::optional<DateTime> day = DateTime::Parse(story->openValue);
  return fmt::format("{} {}", day ? day->ToLocalString() : story->openValue, description);
}

void SideStoryPanel::OnSideStoryBtnClick() {
  if (!Hub().interactable || !DataBaseManager::IsOpenSideStory(*story)) return;
  SoundManager::Click();
  // A story may open while the lobby is showing: by its date, or by an item from the shop.
  CheckIsOpen();
  // Has to follow CheckIsOpen, which may have granted the story a moment ago; an earlier answer
  // would offer it for sale.
  if (IsBought()) {
    qirn::UIExtension::PopupMessageUtility::Ins()->CreateYesNoPopup(Lang(texts::kStartSideStoryPrompt),
                                                                    Tie(this, &SideStoryPanel::StartSideStory));
  } else if (!Save().IsEnoughMoney(story->priceType, story->price, story->priceValue)) {
    Hub().NotEnoughMoney(story->priceType, story->price, story->priceValue);
  } else if (IsCurrency(story->priceType) || story->priceType == PriceType::Item) {
    // For any remaining price type the click ends without a window.
    Hub().itemInfoUIComponent->Show(*story);
  }
}

void SideStoryPanel::StartSideStory() {
  // Checked again because the answer to the popup comes later than the click that opened it.
  if (Hub().interactable) Hub().lobbyUIComponent->OnSideStoryStartBtnClick(story->num);
}

void SideStoryPanel::OnGameStartBtnClick() {
  SoundManager::Click();
  SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  Hub().lobbyUIComponent->OnGameStartBtnClick();
}

bool SideStoryPanel::IsBought() const { return Save().IsBuySideStory(story->num); }

bool SideStoryPanel::IsInLobbyTheme() const {
  return story->lobbyType == kEveryLobbyTheme || story->lobbyType == Save().userData.lobbyID;
}

void SideStoryPanel::GrantIfFree() const {
  // Whether the story is open is not asked, so a free one can be owned while its closed face still
  // shows. The ownership test keeps a repeated call from granting it twice.
  if (story->price == 0 && story->priceType != PriceType::Item && IsInLobbyTheme() && !IsBought())
    rewards::GrantSideStory(story->num);
}

void SideStoryPanel::ShowTexts() {
  mainText->SetText(Lang(story->title));
  subText->SetText(Lang(story->subdescription));
  lockText->SetText(GetLockDescStr());
}

void SideStoryPanel::ShowOwnership() {
  const bool isBought = IsBought();
  havePanelImage->SetActive(isBought);
  notHavePanelImage->SetActive(!isBought);
  haveText->SetText(isBought ? Lang(texts::kOwned) : "");
  // Hides the price panel as a whole, icon and amount together.
  priceImage->Object().Parent()->SetActive(!isBought);
}
