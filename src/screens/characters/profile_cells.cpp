/*
 * Shows what the save knows about characters and their facts and puts locks before the rest.
 * SetData gives a cell its row and draws it; the fact with a reward and the character panel keep
 * that row so that they can redraw from the save later, while the fact with an icon keeps nothing.
 * A reward tap goes through CheckNetwork to TakeReward, which pays, saves and redraws.
 */
#include "screens/characters/profile_cells.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "screens/characters/gem_reward.h"

namespace {

constexpr const char* kFactReward = CoreSystem::Setting::CHARACTER_INFO_REWARD_GEM_COUNT;
constexpr const char* kUnknownCharacter = "???";
constexpr int kFactWithIcon = 0;

DataManager& Save() { return *DataManager::Ins(); }

}  // namespace

void ProfileInfoContent::SetData(const RowRef<Information>& data) {
  if (!data) return;
  information = data;
  Object().SetName(fmt::format("Fact{}", data->num));
  m_backImg->SetEnabled(true);
  m_text->SetText(Lang(data->content));
  rewardCntText->SetText(GemRewardCaption(kFactReward));
  notCompleteText->SetText(Lang(texts::kNotUnlocked));
  ShowState();
}

void ProfileInfoContent::OnGetRewardBtnClick() {
  AppMain::Ins()->CheckNetwork(Tie(this, &ProfileInfoContent::TakeReward));
}

void ProfileInfoContent::ShowState() {
  const bool isTaken = Save().GetInformationReward(information->num);
  // A taken reward also counts as known, so a paid fact stays readable whatever the other record
  // says. Its button is gone, while a known, unpaid fact has both text and button.
  const bool isKnown = isTaken || Save().GetCharacterInformation(information->num);
  m_text->SetActive(isKnown);
  lockObj->SetActive(!isKnown);
  notCompleteText->SetActive(!isKnown);
  btnObj->SetActive(!isTaken);
  rewardableObj->SetActive(isKnown && !isTaken);
}

void ProfileInfoContent::TakeReward() {
  const int key = information->num;
  if (!PayGemReward(kFactReward, Save().GetCharacterInformation(key), Save().GetInformationReward(key))) return;
  Save().SetInformationReward(key, true, true);
  ShowState();
}

void SubCharacterPanel::SetData(const RowRef<Character>& value) {
  character = value;
  SetActive(character->type != kHiddenType);
  characterImage->SetSprite(DataBaseManager::GetAssetSprite(character->profileImageCode));
  // SetActive need not trigger OnEnable on a panel that is already active, so the state is drawn
  // here too.
  ShowState();
}

void SubCharacterPanel::ShowState() {
  // OnEnable can run before SetData has given the panel a character.
  if (!character) return;
  const bool isMet = Save().GetCharacterState(character->num);
  characterImage->SetActive(isMet);
  descText->SetText(isMet ? Lang(character->infoTextID) : kUnknownCharacter);
  lockObj->SetActive(!isMet);
}

void CharacterInfoAddItem::SetData(const RowRef<Information>& data) {
  if (!data) return;
  const bool isKnown = Save().GetCharacterInformation(data->num);
  const bool hasIcon = isKnown && data->type == kFactWithIcon;
  // SetNullData switches this off, so a reused cell needs it back on.
  m_backImg->SetEnabled(true);
  m_text->SetText(Lang(data->content));
  m_text->SetActive(isKnown);
  m_lock->SetActive(!isKnown);
  m_icon->SetActive(hasIcon);
  if (hasIcon) m_icon->SetSprite(DataBaseManager::GetAssetSprite(data->iconCode));
}

void CharacterInfoAddItem::SetNullData() {
  m_text->SetActive(false);
  m_icon->SetActive(false);
  m_lock->SetActive(false);
  m_backImg->SetEnabled(false);
}
