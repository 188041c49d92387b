/*
 * Shows each lead's affection from the stat table and leads on to a profile or the shop. Enabling
 * the window writes the fixed texts and reads the saved alerts into the dots, while appearing
 * refreshes the lines; each line looks up and keeps its stat, which the percentage beside it then
 * reuses. The buttons set the next window's data before opening it.
 */
#include "screens/characters/like_ui_component.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "screens/characters/affection.h"
#include "screens/characters/profile_info_ui_component.h"
#include "screens/shop/store_ui_component.h"

using qirn::media::SoundManager;

namespace {

qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

}  // namespace

void CharacterIcon::SetData(int characterNum) { nameId = texts::kCharacterNameBase + characterNum; }

void CharacterIcon::OnEnable() { nameText->SetText(Lang(nameId)); }

void LikeLine::SetData(int id) {
  stat = DataBaseManager::GetStat(id);
  UpdateUI();
}

void LikeLine::UpdateUI() {
  if (stat) ShowAffection(*stat, *progressImage, *heartImage);
}

void LikeUIComponent::Initialize() {
  TabUIComponent::Initialize();
  // Counting starts at 1 because 0 is the heroine, so the first icon gets kCharacterNameBase + 1.
  for (int lead = 1; const Ref<CharacterIcon>& icon : characterIcons) icon->SetData(lead++);
  SetActive(false);
}

void LikeUIComponent::OnEnable() {
  titleText->SetText(Lang(Define::PROFILE));
  descText->SetText(Lang(texts::kAffectionDescription));
  tipText->SetText(Lang(texts::kAffectionTip));
  otherCharacterText->SetText(Lang(texts::kOtherCharacters));
  CheckAlert();
}

void LikeUIComponent::OnComponentAppears() {
  Hub().SetSize(bg);
  UpdateUI();
  OpenAnimated();
  Hub().OnFocusChanged(false);
}

// The story goes on unless something else has opened meanwhile.
void LikeUIComponent::OnComponentDisappears() {
  CloseAnimated([] { Hub().OnPopupClosed(); });
}

void LikeUIComponent::UpdateUI() {
  for (int k = 0; k < std::ssize(likeLines); ++k) {
    likeLines[k]->SetData(k);
    // The line must have taken its stat by now. Without a stat, the old percentage stays.
    if (const RowRef<Stat> stat = likeLines[k]->stat) percentText.at(k)->SetText(AffectionPercent(*stat));
  }
}

void LikeUIComponent::CheckAlert() {
  // Dot k reads the alert k steps after profile1, so alertObj must keep the order of the profiles.
  for (int profile = 0; const Ref<SceneObject>& dot : alertObj)
    dot->SetActive(DataManager::Ins()->GetAlert(AlertType::profile1 + profile++));
}

void LikeUIComponent::OnProfileInfoBtnClick(int id) {
  // A tap during the closing fade would open a profile over a window that is going away.
  if (isCloseFading) return;
  SoundManager::EFM_Play(Define::UI_CLICK_EFM);
  alertObj.at(id)->SetActive(false);
  Hub().profileInfoUIComponent->SetData(id);
  Hub().profileInfoUIComponent->OnComponentAppears();
}

void LikeUIComponent::OnStoreBtnClick() {
  SoundManager::EFM_Play(Define::UI_CLICK_EFM);
  Hub().storeUIComponent->storeTabID = qirn::ui::StoreUIComponent::kGiftsTab;
  Hub().storeUIComponent->OnComponentAppears();
}
