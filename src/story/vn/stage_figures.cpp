// The stage's figures: who is lit, and the entrances, moves and exits of character rows.
#include <algorithm>

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/character_image.h"
#include "story/vn/vn_image_ui_component.h"
#include "story/vn/vn_talk_box_ui_component.h"
#include "story/vn/vn_ui_component.h"

namespace {

constexpr float kFadedAlpha = 0.58f;  // where a fading entrance begins and a fading exit ends

// The match is exact. With another value the figure appears or goes at once.
bool Fades(const ChatData& row) { return row.value1 == "Fade"; }

// Needs a posId that characterPos holds, as `at` throws otherwise. Set posId before calling this
// or PutInPlace.
Vec2 PlaceOf(const CharacterImage& figure) {
  return VnImageUIComponent::characterPos.at(figure.posId) + Vec2{0, figure.yOffSet};
}

void PutInPlace(CharacterImage& figure) { figure.Object().SetLocalPosition(PlaceOf(figure)); }

void SaveSlot(int slot, int portrait) { DataManager::Ins()->SetSkipCharacterThumbnail(slot, portrait); }

}  // namespace

std::vector<Ref<CharacterImage>> VnImageUIComponent::ShownFigures() const {
  // A copy, so callers may hide figures while they loop over the result.
  std::vector<Ref<CharacterImage>> shown = characterImages;
  std::erase_if(shown, [](const Ref<CharacterImage>& figure) { return !figure->IsActive(); });
  return shown;
}

// The saved slots stay as they are, which lets RestoreFigures call this before it reads them.
void VnImageUIComponent::HideFigures() {
  for (const Ref<CharacterImage>& figure : characterImages) figure->SetActive(false);
}

void VnImageUIComponent::RestoreFigures() {
  const DataManager& save = *DataManager::Ins();
  const int speakerId = DataBaseManager::GetCharacterID(save.LastCharacterThumbnail());
  HideFigures();
  for (int slot = 0; slot < stage::kSlotCount; ++slot) {
    const int portrait = save.GetSkipCharacterThumbnail(slot);
    if (portrait == stage::kEmptySlot) continue;
    // Here the figure's index equals its slot. Later rows can break that link, so elsewhere a
    // figure's place is read from posId.
    CharacterImage& figure = *characterImages.at(slot);
    figure.SetData(portrait);
    figure.posId = slot;
    PutInPlace(figure);
    figure.SetActive(true);
    // Passing the last speaker's id to each restored figure brings back who was lit.
    figure.SetOrderLayer(speakerId);
  }
}

// Prefers the character's own visible figure, then a hidden one, then the one standing in the
// target slot. With three figures shown, a newcomer entering on the left is given the left one's
// figure. Returns null if nothing fits.
Ref<CharacterImage> VnImageUIComponent::GetCharacterImage(const ChatData& data) const {
  const auto first = [this](auto matches) -> Ref<CharacterImage> {
    const auto found = std::ranges::find_if(characterImages, [&](const auto& figure) { return matches(*figure); });
    return found == characterImages.end() ? nullptr : *found;
  };
  const int charId = DataBaseManager::GetCharacterID(data.thumbnail);
  if (auto own = first([&](const CharacterImage& figure) { return figure.IsActive() && figure.charId == charId; }))
    return own;
  // Just an entrance may claim a figure that isn't the character's own; other rows must not change
  // somebody else's portrait.
  if (data.type != NodeType::VnCharacter || data.command1 != Command::In) return nullptr;
  if (auto free = first([](const CharacterImage& figure) { return !figure.IsActive(); })) return free;
  return first([&](const CharacterImage& figure) { return figure.posId == stage::SlotOf(data.param1); });
}

void VnImageUIComponent::HighlightSpeaker(const ChatData& row) {
  // Lets a line change the portrait of a character who is already on stage.
  if (const Ref<CharacterImage> figure = GetCharacterImage(row)) figure->SetData(row.thumbnail);
  for (const Ref<CharacterImage>& figure : ShownFigures())
    figure->SetOrderLayer(DataBaseManager::GetCharacterID(row.thumbnail));
}

void VnImageUIComponent::CreateSequence(const ChatData& row) {
  controller->clickTime = DateTime::Now();
  // The row is kept because the sequence ends later, when EndSequence must know which row it
  // belonged to.
  sequenceRow = row;
  animationSequence = tween::MakeSequence(this);
  animationSequence.OnComplete(this, [this] { EndSequence(); });
  isCanDirect = true;
  // Comes last, when the sequence that the commands join exists and a tap can already cut it
  // short.
  CheckCommand(row);
}

void VnImageUIComponent::RunFigureCommand(const ChatData& row) {
  const Ref<CharacterImage> figure = GetCharacterImage(row);
  if (figure) {
    figure->SetData(row.thumbnail);
    // Ends a running shake or punch, so the figure starts its command from a resting pose.
    tween::Kill(figure->pose, true);
  }
  // Must come before the null check: an exit of everyone needs no figure of its own.
  if (row.command1 == Command::Out && row.param1 == Parameter::All) return ExitAll(row);
  if (!figure) return;
  if (row.command1 == Command::In) Enter(row, *figure);
  if (row.command1 == Command::Move) Cross(row, *figure);
  if (row.command1 == Command::Out) Exit(row, *figure);
}

void VnImageUIComponent::Enter(const ChatData& row, CharacterImage& figure) {
  // A visible figure is changing slots or being taken over, so its old slot is emptied in the
  // save.
  if (figure.IsActive()) SaveSlot(figure.posId, stage::kEmptySlot);
  figure.posId = stage::SlotOf(row.param1);
  for (const Ref<CharacterImage>& other : ShownFigures()) {
    // Two figures may not share a slot, so whoever else stands there is hidden. The figure itself
    // can be in the list and must be passed over.
    if (other.Get() == &figure || other->posId != figure.posId) continue;
    other->SetActive(false);
    stage::ResetSavedZoom();
  }
  PutInPlace(figure);
  figure.SetActive(true);
  figure.SetOrderLayer(figure.charId);
  if (!Fades(row)) return;
  // The figure starts visible at 0.58 and reaches 1 after the row's delay.
  figure.canvasGroup->SetAlpha(kFadedAlpha);
  animationSequence.Join(tween::Fade(*figure.canvasGroup, 1, row.delay));
  // If a tap cuts the fade short, this still leaves the figure fully opaque.
  animationEndCallback.push_back(Tie(figure.canvasGroup, &CanvasGroup::SetAlpha, 1.0f));
}

void VnImageUIComponent::Cross(const ChatData& row, CharacterImage& figure) {
  // The old slot is emptied before the new one is filled. In the reverse order, a move to the slot
  // it already holds would erase the figure from the save.
  SaveSlot(figure.posId, stage::kEmptySlot);
  figure.posId = stage::SlotOf(row.param1);
  SaveSlot(figure.posId, figure.thumbnail);
  for (const Ref<CharacterImage>& other : ShownFigures()) {
    if (other.Get() == &figure || other->posId != figure.posId) continue;
    stage::ResetSavedZoom();
    // In the centre the figure in the way vanishes at once; at the sides it stays until the row's
    // end actions run.
    if (figure.posId == stage::kCenterSlot) {
      other->SetActive(false);
      continue;
    }
    animationSequence.Join(tween::Move(other->Object(), PlaceOf(*other), row.delay));
    animationEndCallback.push_back(Tie(other, &CharacterImage::SetActive, false));
  }
  animationSequence.Join(tween::Move(figure.Object(), PlaceOf(figure), row.delay));
  // Sets the exact place once the tween is over or has been cut short.
  animationEndCallback.push_back(Tie(figure, [&figure] { PutInPlace(figure); }));
}

void VnImageUIComponent::Exit(const ChatData& row, CharacterImage& figure) {
  // Emptied before the fade, so a restore in the middle of it doesn't bring the figure back.
  SaveSlot(figure.posId, stage::kEmptySlot);
  if (!Fades(row)) return figure.SetActive(false);
  animationSequence.Join(tween::Fade(*figure.canvasGroup, kFadedAlpha, row.delay));
  animationEndCallback.push_back(Tie(&figure, &CharacterImage::SetActive, false));
}

void VnImageUIComponent::ExitAll(const ChatData& row) {
  for (int slot = 0; slot < stage::kSlotCount; ++slot) SaveSlot(slot, stage::kEmptySlot);
  const Action clearStage = Tie(this, [this] {
    ResetZoomScale();
    HideFigures();
  });
  if (!Fades(row)) return clearStage();
  // Holds the sequence open for the row's delay even when no figure is on stage.
  animationSequence.AppendInterval(row.delay);
  for (const Ref<CharacterImage>& figure : ShownFigures())
    animationSequence.Insert(0, tween::Fade(*figure->canvasGroup, kFadedAlpha, row.delay));
  animationEndCallback.push_back(clearStage);
}

// The pending end actions are thrown away, not run. Use SettleFigures where the figures must reach
// their final state.
void VnImageUIComponent::DropSequence() {
  animationSequence.Kill();
  animationEndCallback.clear();
  isCanDirect = false;
}

void VnImageUIComponent::SettleFigures() {
  // Taken out first, because DropSequence clears the list. The tweens are then dead before the
  // actions run and can't overwrite what those set.
  const std::vector<Action> endActions = std::move(animationEndCallback);
  DropSequence();
  for (const Action& action : endActions) action();
}

// Reached when the sequence completes and when a tap cuts it short. The figures settle either way,
// but the row is handed over only if the player is still on it.
void VnImageUIComponent::EndSequence() {
  SettleFigures();
  if (stage::IsCurrentRow(sequenceRow.num)) HandOver(sequenceRow);
}

// The figures are still: the row's line is typed, and a row without one goes on.
void VnImageUIComponent::HandOver(const ChatData& row) {
  const qirn::ui::ChatUIComponent& player = *controller->chatUIComponent;
  VNTalkBoxUIComponent& talkBox = *controller->vNTalkBoxUIComponent;
  talkBox.UpdateVnCharacterTalkBox(row);
  // During a fade the row is left without waiting for a tap or for its line.
  if (player.isFading) return LeaveRow(row.num);
  // Either the talk box is still busy with its line or the story is paused, so nothing may advance
  // from here.
  if (talkBox.isCanDirect || !player.m_isRunningOn) return;
  if (stage::MovesFigures(row.command1) && ChatLang(row.num).empty()) return LeaveRow(row.num);
  if (controller->IsAutoAdvancing())
    tween::DelayedCall(this, VNUIComponent::AutoDelay(row), [this, rowId = row.num] { LeaveRow(rowId); });
}

void VnImageUIComponent::DirectUpdate() {
  // EndSequence clears the flag through DropSequence, so a second tap does nothing here.
  if (!isCanDirect) return;
  VNTalkBoxUIComponent& talkBox = *controller->vNTalkBoxUIComponent;
  talkBox.DirectUpdate();
  EndSequence();
  // The row's own line types on, but the next tap leaves the row.
  talkBox.isCanDirect = false;
}

// Unlike DirectUpdate, this runs no end actions and hands nothing over, so the figures stay as the
// stopped tweens left them.
void VnImageUIComponent::SkipDirectUpdate() { DropSequence(); }
