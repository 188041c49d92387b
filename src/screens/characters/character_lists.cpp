/*
 * Runs a list that leads to the characters' profiles and a picker with one entry per companion
 * item. The list's entries are there beforehand and only get their numbers here, while the picker
 * makes its own from the item table. Names and red dots are not live: the list sets them anew when
 * it opens, and the dots once more after a tap.
 */
#include "screens/characters/character_lists.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "screens/characters/profile_info_ui_component.h"

namespace {

constexpr ItemType kCompanion{2};  // as an item's `itemType`
constexpr float kPickerSweepSeconds = 1;

}  // namespace

void CharacterProfileContent::SetData(int id) {
  characterId = id;
  UpdateUI();
}

// The character's number is an offset into a run of text ids, so number 2 shows text
// `kCharacterNameBase` + 2.
void CharacterProfileContent::UpdateUI() { nameText->SetText(Lang(texts::kCharacterNameBase + characterId)); }

void CharacterProfileUIComponent::Initialize() {
  // An entry's place in the list becomes its character number, counted from 0, so reordering
  // `characterProfiles` changes whose profile each one opens.
  for (int id = 0; const Ref<CharacterProfileContent>& entry : characterProfiles) entry->SetData(id++);
  TabUIComponent::Initialize();
}

void CharacterProfileUIComponent::OnComponentAppears() {
  titleText->SetText(Lang(Define::PROFILE));
  UpdateUI();
  OpenAnimated();
  std::vector<Ref<CanvasGroup>> entries;
  // The opening animation takes the canvas groups in one list, in the order of the entries.
  for (const Ref<CharacterProfileContent>& entry : characterProfiles) entries.push_back(entry->canvasGroup);
  AppMain::Ins()->CanvasGroupAnimationTest2(entries);
  CheckAlert();
}

void CharacterProfileUIComponent::OnComponentDisappears() {
  CloseAnimated([] { qirn::media::SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME); });
}

void CharacterProfileUIComponent::UpdateUI() {
  for (const Ref<CharacterProfileContent>& entry : characterProfiles) entry->UpdateUI();
}

void CharacterProfileUIComponent::CheckAlert() {
  for (const Ref<CharacterProfileContent>& entry : characterProfiles)
    entry->alertObj->SetActive(DataManager::Ins()->GetAlert(entry->alertType));
}

// Opens the profile window and fills it with the entry's character, then marks the alert as seen.
// CheckAlert has to come after SetAlert, or the dot would stay until the list is next opened.
void CharacterProfileUIComponent::OnCharacterContentBtnClick(const Ref<CharacterProfileContent>& content) {
  ProfileInfoUIComponent& profile = *qirn::ui::GameUIComponent::Ins()->profileInfoUIComponent;
  profile.OnComponentAppears();
  profile.SetData(content->characterId);
  DataManager::Ins()->SetAlert(content->alertType, false);
  CheckAlert();
}

void CharacterSelectUIComponent::Initialize() {
  TabUIComponent::Initialize();
  // Adds to the list without clearing it, so a second Initialize would show each companion twice.
  for (const Item& item : Table::Item()) {
    if (item.itemType == kCompanion)
      characterSelectContents.push_back(characterSelectPrefab.Instantiate<CharacterSelectContent>(*contentParentTr));
  }
  titleText->SetText(Lang(texts::kCharacterPickerTitle));
  tipText->SetText(Lang(texts::kCharacterPickerTip));
  okText->SetText(BaseDBLang(Define::BTN_OK));
}

void CharacterSelectUIComponent::OnComponentAppears() {
  OpenAnimated();
  AppMain::Ins()->ScrollViewAnimation(scrollView, kPickerSweepSeconds);
}

void CharacterSelectUIComponent::OnComponentDisappears() { CloseAnimated(); }
