/*
 * Draws a letter's slot and makes a tap select it. The selection is held by the bag, not by the
 * slot, so a tap stores the id there and has the bag redraw; when the letters tab is current, that
 * also refreshes the slot that was selected before.
 */
#include "screens/characters/love_letter_item_ui.h"

#include "core/app_main.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/characters/my_info_ui_component.h"
#include "screens/shop/item_captions.h"

namespace {

constexpr const char* kOpenedLetterPicture = "ep_item_2";

MyInfoUIComponent& Bag() { return *qirn::ui::GameUIComponent::Ins()->myinfoUIComponent; }

}  // namespace

void LoveLetterItemUI::OnBtnClick() {
  Bag().loveLetterId = id;
  Bag().UpdateUI();
}

void LoveLetterItemUI::UpdateUI() {
  if (!item) return;
  const bool isSelected = Bag().loveLetterId == id;
  const bool isHeld = DataManager::Ins()->GetItemCnt(item->num) > 0;
  nameText->SetText(Lang(item->title));
  // The opened picture needs both conditions; a selected letter that isn't held keeps its own
  // picture.
  itemImage->SetSprite(isSelected && isHeld ? AppMain::Ins()->GetSprite(kOpenedLetterPicture)
                                            : DataBaseManager::GetAssetSprite(item->imageCode));
  maskImage->SetSprite(isSelected ? Bag().loveLetterBackImage : Bag().loveLetterBackImage2);
  lockObj->SetActive(!isHeld);
  ShowPicture(*characterIcon, DataBaseManager::GetCharacterIconSpriteByItem(*item));
}
