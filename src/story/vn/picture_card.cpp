/*
 * Holds the steps shared by the story's picture cards. Remember has to run first, since Row,
 * ShowPicture and Complete all work from the id, type and callback it stores.
 */
#include "story/vn/picture_card.h"

#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::ui {

void PictureCard::Remember(int id, Parameter type, Callback callback) {
  m_value = id;
  m_type = type;
  onComplete = std::move(callback);
}

RowRef<End> PictureCard::Row() const { return DataBaseManager::GetEnd(m_value); }

void PictureCard::SetInteractable(bool value) {
  interactable = value;
  // The prompt is visible only while taps are accepted.
  continueText->SetActive(value);
}

Routine PictureCard::EnableInteractionWithDelay(float delay) {
  co_await Seconds(delay);
  SetInteractable(true);
}

void PictureCard::ShowPicture(bool shown) {
  const RowRef<End> row = Row();
  endImage->SetSprite(shown && row ? DataBaseManager::GetAssetSprite(row->imageCode) : Sprite());
}

void PictureCard::FillAsInterlude() {
  SetActive(true);
  ShowPicture(true);
  // An interlude accepts taps without a written prompt: SetInteractable below switches this text
  // on, but it is empty.
  continueText->SetText("");
  subTitleText->SetText("");
  contentText->SetText(Row() ? Lang(Row()->subtitleCode) : "");
  SetInteractable(true);
}

void PictureCard::ReturnToChatUIComponent() {
  Close();
  if (const Ref<ChatUIComponent> player = GameUIComponent::Ins()->chatUIComponent) player->OnComponentAppears();
  // The callback comes last, when the card is closed and the story has been told.
  Complete();
}

}  // namespace qirn::ui
