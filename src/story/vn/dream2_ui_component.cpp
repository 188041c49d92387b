/*
 * Shows the dream card in two forms that differ in where a tap leads: Dream2 returns to the story,
 * while Lobby first moves the saved progress on. Other types are remembered but fill nothing and
 * leave onClick as it was.
 */
#include "story/vn/dream2_ui_component.h"

#include "core/define.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "online/assets/addressable_manager.h"

namespace qirn::ui {
namespace {

void FinishChapter() {
  DataManager& save = *DataManager::Ins();
  const int chapter = save.Chapter();
  if (save.isSideStory) return save.SetEndSideStory(chapter - 1, true, true);
  // With no next chapter the saved id stays where it is.
  if (DataBaseManager::HasChapter(chapter + 1))
    save.SetId((chapter + 1) * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM);
}

}  // namespace

void Dream2UIComponent::Show(int id, Parameter type, Callback callback) {
  Remember(id, type, std::move(callback));
  if (type == Parameter::Dream2) {
    Fill();
    onClick = Tie(this, &Dream2UIComponent::ReturnToChatUIComponent);
  } else if (type == Parameter::Lobby) {
    Fill();
    FinishChapter();
    onClick = Tie(this, &Dream2UIComponent::MoveToLobby);
  }
}

void Dream2UIComponent::Fill() {
  FillAsInterlude();
  // FillAsInterlude has already tried the atlases; only a picture not found there is requested by
  // its source path.
  if (const RowRef<End> row = Row(); row && !endImage->GetSprite())
    AddressableManager::Ins()->SetBgSprite(DataBaseManager::GetSourceList(row->imageCode)->Image, endImage);
}

void Dream2UIComponent::MoveToLobby() {
  // The card stays through the fade, and a second tap is not to start it again.
  onClick = nullptr;
  GameUIComponent::Ins()->OnLobbyBtnClick(Tie(this, &Dream2UIComponent::Close));
  Complete();
}

}  // namespace qirn::ui
