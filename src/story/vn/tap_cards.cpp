/*
 * Runs full-screen cards that take one tap after a delay. Open stores the tap's action and locks
 * the card, and EnableInteractionWithDelay unlocks it later. The prologue starts that wait itself
 * after its fade, while the death card needs a call to LazyInitUI after InitUI.
 */
#include "story/vn/tap_cards.h"

#include <fmt/core.h>

#include "core/define.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/sound_manager.h"
#include "framework/transitions/transition_component.h"

namespace qirn::ui {

using util::TransitionComponent;

void TapCard::Open(Action tapAction) {
  // A wait left from an earlier opening would otherwise unlock this one too soon.
  StopAllRoutines();
  onClick = std::move(tapAction);
  continueText->SetText(BaseDBLang(Define::TAP_TO_CONTINUE));
  SetInteractable(false);
  SetActive(true);
}

void TapCard::SetInteractable(bool value) {
  interactable = value;
  continueText->SetActive(value);
}

Routine TapCard::EnableInteractionWithDelay() {
  co_await Seconds(delayToEnableInteraction);
  SetInteractable(true);
}

void TapCard::OnTap() {
  if (!interactable) return;
  SetInteractable(false);
  // Locked first, so a double tap fires once. A copy is called because the action may open the
  // card again and replace onClick while it runs.
  Call(Action(onClick));
}

void PrologueUIComponent::Show(int dataId, Action onInteracted) {
  // Fill runs once the screen is black, so the change of content isn't seen.
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, 1,
                                      Tie(this, &PrologueUIComponent::Fill, dataId, std::move(onInteracted)));
}

void PrologueUIComponent::Fill(int dataId, const Action& onInteracted) {
  constexpr int kTitleSize = 42, kSubtitleSize = 80;
  Open(onInteracted);
  // Cleared so that an unknown id shows an empty card and not the previous prologue.
  image->SetSprite({});
  titleText->SetText("");
  if (const RowRef<Prologue> row = DataBaseManager::Prologue(dataId)) {
    if (!row->bgm.empty()) media::SoundManager::Music_Play(row->bgm);
    image->SetSprite(DataBaseManager::GetAssetSprite(row->imageCode));
    titleText->SetText(fmt::format("<size={}>{}</size>\n<size={}>{}</size>", kTitleSize, Lang(row->titleCode),
                                   kSubtitleSize, Lang(row->subtitleCode)));
  }
  TransitionComponent::Ins()->FadeIn(TransitionComponent::kBlackFade, 1,
                                     Tie(this, [this] { StartRoutine(EnableInteractionWithDelay()); }));
}

void DeathUIComponent::InitUI(int id) {
  Open({});
  const RowRef<End> row = DataBaseManager::GetEnd(id);
  titleText->SetText(Lang(id));
  // The title needs just the id; without a row the subtitle is blank.
  subtitleText->SetText(row ? Lang(row->subtitleCode) : "");
}

void DeathUIComponent::LazyInitUI() { StartRoutine(EnableInteractionWithDelay()); }

}  // namespace qirn::ui
