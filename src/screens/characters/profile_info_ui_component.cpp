/*
 * Fills the profile window for one id, which picks between the panel of a main character and the
 * panel of everyone else. SetData belongs before OnComponentAppears, which just sizes, animates
 * and scrolls. The rows of facts are pooled and replaced on each SetData, while the list of other
 * characters is built in Initialize.
 */
#include "screens/characters/profile_info_ui_component.h"

#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/characters/profile_cells.h"

namespace {

constexpr int kHeroinePortrait = 10201;

}  // namespace

void ProfileInfoUIComponent::Initialize() {
  // Other windows reach this one through the hub, so it registers itself there first.
  qirn::ui::GameUIComponent::Ins()->profileInfoUIComponent = this;
  TabUIComponent::Initialize();
  SetActive(false);
  for (int key = Define::CHARACTER_CNT; key < Table::Character().Count(); ++key) {
    const RowRef<Character> character = DataBaseManager::GetCharacter(key);
    if (character->type != SubCharacterPanel::kListedType) continue;
    Pool::Spawn<SubCharacterPanel>(subCharacterPanelPrefab, *subCharacterScrollRect->Content())->SetData(character);
  }
}

void ProfileInfoUIComponent::OnComponentAppears() {
  qirn::ui::GameUIComponent::Ins()->SetSize(bg);
  OpenAnimated();
  scrollRect->ScrollToTop();
  subCharacterScrollRect->ScrollToTop();
}

void ProfileInfoUIComponent::OnComponentDisappears() { CloseAnimated(); }

void ProfileInfoUIComponent::SetData(int id) {
  characterNum = id;
  // Id 0 gives 10201 itself, and each further id adds one kCharacterSpan.
  thumbnail = id * portrait::kCharacterSpan + kHeroinePortrait;
  characterId = DataBaseManager::GetCharacterID(thumbnail);
  // The list is emptied while its old rows go back to the pool, so the last character's facts
  // don't stay above the new ones.
  for (const Ref<ProfileInfoContent>& row : std::exchange(profileInfos, {})) Pool::Recycle(row->Object());

  name = Lang(IsMainCharacter() ? texts::kCharacterNameBase + id : texts::kOtherCharacters);
  if (IsMainCharacter()) {
    mainCharacterThumbnailImage->SetSprite(DataBaseManager::GetAssetSprite(Table::Character()[id].profileImageCode));
    for (const RowRef<Information>& fact : DataBaseManager::GetInformationsByChar(id)) {
      profileInfos.push_back(Pool::Spawn<ProfileInfoContent>(profileInfoContentPrefab, *scrollRect->Content()));
      profileInfos.back()->SetData(fact);
    }
  }
  mainCharacterPanel->SetActive(IsMainCharacter());
  subCharacterPanel->SetActive(!IsMainCharacter());
  UpdateUI();
}

void ProfileInfoUIComponent::UpdateUI() {
  (IsMainCharacter() ? titleText : otherCharacterTitleText)->SetText(name);
  nameText->SetText(name);
  const RowRef<Character> character = DataBaseManager::GetCharacter(characterNum);
  // A number without a character row gets an empty description.
  descText->SetText(character ? Lang(character->infoTextID) : "");
}

bool ProfileInfoUIComponent::IsMainCharacter() const { return characterNum < Define::CHARACTER_CNT; }
