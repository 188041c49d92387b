/*
 * Shows the card after an ending or a dream and carries out the ways off it. For End and Dream,
 * Show covers the screen, Fill sets the card up behind the black, and the fade back in leads to
 * the delay before taps count. Dream2 skips the cover and is ready at once. The type and id kept
 * by Remember steer both the filling and the taps.
 */
#include "story/vn/end_ui_component.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/transitions/transition_component.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/vn_ui_component.h"

void EndPanel::UpdateUI(int value) {
  const RowRef<End> row = DataBaseManager::GetEnd(endId);
  const bool isReached = DataManager::Ins()->GetEndData(endId);
  lockObj->SetActive(!isReached);
  reachedMark->SetActive(isReached && endId == value);
  // A happy ending keeps its title blank until it is reached; the others show theirs even while
  // locked.
  endText->SetText(row && (isReached || !isHappyEnd) ? Lang(row->titleCode) : "");
  // The picture belongs to happy endings alone, so endImage is not touched for the rest.
  if (!isHappyEnd) return;
  endImage->SetSprite(row && isReached ? DataBaseManager::GetAssetSprite(row->imageCode) : Sprite());
  if (reachedMark->IsActive()) Object().BringToFront();
}

namespace qirn::ui {
namespace {

using media::SoundManager;
using util::TransitionComponent;

void Cover(float seconds, Action then) {
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, seconds, std::move(then));
}

}  // namespace

void EndUIComponent::Initialize() {
  Close();
  titleText->SetText(Lang(texts::kEndingsTitle));
  newGameBtn->text->SetText(Lang(texts::kToLobby));
  // Fill runs this again for each card, so the old handler is cleared first; otherwise one press
  // would call it several times.
  newGameBtn->onClick.Clear();
  newGameBtn->onClick.Add(this, &EndUIComponent::OnNewGameBtnClick);
}

void EndUIComponent::Show(int id, Parameter type, Callback callback) {
  Remember(id, type, std::move(callback));
  if (type == Parameter::End || type == Parameter::Dream) return Cover(3, Tie(this, &EndUIComponent::Fill));
  if (type != Parameter::Dream2) return;
  endPanelsObj->SetActive(false);
  newGameBtn->SetActive(false);
  FillAsInterlude();
}

void EndUIComponent::Fill() {
  const bool isEnding = m_type == Parameter::End;
  const RowRef<End> row = Row();
  // The language may have changed since the card was set up.
  Initialize();
  isLeaving = false;
  SetInteractable(false);
  SetActive(true);
  newGameBtn->SetActive(true);
  endPanelsObj->SetActive(isEnding);
  if (isEnding) {
    for (const Ref<EndPanel>& panel : endPanels) panel->UpdateUI(m_value);
  }
  ShowPicture(!isEnding);
  continueText->SetText(BaseDBLang(Define::TAP_TO_CONTINUE));
  contentText->SetText(row ? Lang(row->titleCode) : "");
  subTitleText->SetText(row ? Lang(row->subtitleCode) : "");
  // The callback's first run comes while the screen is still covered, before the fade-in is
  // requested.
  Guarded("the ending card's callback", [this] { Complete(); });
  TransitionComponent::Ins()->FadeIn(TransitionComponent::kBlackFade, 1, Tie(this, [this] {
                                       if (const Ref<ChatUIComponent> player = GameUIComponent::Ins()->chatUIComponent)
                                         player->CellClear();
                                       // The player may have gone to the lobby meanwhile.
                                       if (IsActiveInScene())
                                         StartRoutine(EnableInteractionWithDelay(delayToEnableInteraction));
                                     }));
}

void EndUIComponent::OnTap() {
  if (m_type == Parameter::Dream2) return ReturnToChatUIComponent();
  if (interactable) OnNewGameBtnClick();
}

void EndUIComponent::OnNewGameBtnClick() {
  // The exchange raises the flag and returns its old value: the first press goes on, later ones
  // stop here until Fill lowers the flag again.
  if (std::exchange(isLeaving, true)) return;
  SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
  GameUIComponent::Ins()->OnLobbyBtnClick();
}

void EndUIComponent::TransitToEndCredit() {
  // From here OnTap no longer leads an End or Dream card to the lobby while the screen is being
  // covered.
  SetInteractable(false);
  Cover(1, Tie(this, &EndUIComponent::Complete));
}

void EndUIComponent::StartNewGame() {
  DataManager& save = *DataManager::Ins();
  GameUIComponent& hub = *GameUIComponent::Ins();
  // The first row of chapter 1: the chapter number times DIGIT_VAR, plus CHAPTER_FIRST_NUM, with
  // the factor 1 left out.
  save.SetId(Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM);
  SoundManager::Click();
  hub.interactable = false;
  SoundManager::Music_Stop(Define::SOUND_STOP_FADE_TIME);
  save.SetBackgroundMusicHistory("");
  // Comes after the new id and the emptied music history, so that the save is made from the fresh
  // start.
  save.SaveGameDataToAutoSavedGameData();
  hub.autoSaveEnabled = false;
  hub.chatUIComponent->vnUIComponent->CheckEnding();
  Cover(1, Tie(this, [this] {
          Close();
          // The id is read when this callback runs, not captured when the new game was requested.
          AppMain::Ins()->ResetChatDataProc(DataManager::Ins()->Id(), false);
        }));
}

void EndUIComponent::DoOnInterstitialAdClosed() {
  Cover(2, Tie(this, [this] {
          Close();
          Complete();
          AppMain::Ins()->NextChapterStart();
        }));
}

}  // namespace qirn::ui
