/*
 * Plays the credits as a chain in which each step is started by the callback of the one before:
 * fade to black, lay out the text, fade in, roll, record that the credits were shown, fade to
 * black again and open the end card with the stored endId. Content is swapped only while the
 * screen is covered.
 */
#include "screens/settings/ending_credit_ui_component.h"

#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/transitions/transition_component.h"
#include "story/vn/end_ui_component.h"

namespace qirn::ui {
namespace {

using util::TransitionComponent;

constexpr float kFadeSeconds = 1;
constexpr float kRollSeconds = 10;

void Cover(Action covered) {
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, kFadeSeconds, std::move(covered));
}

}  // namespace

void EndingCreditUIComponent::Initialize() {
  Object().SetAnchoredPosition({});
  SetActive(false);
}

void EndingCreditUIComponent::Show(int reachedEndId) {
  endId = reachedEndId;
  // A roll left from an earlier showing would go on moving the text and start the closing steps
  // too early.
  roll.Kill();
  Cover(Tie(this, &EndingCreditUIComponent::OnCovered));
}

void EndingCreditUIComponent::OnCovered() {
  SetActive(true);
  developerListText->SetText(DataBaseManager::LoadCreditTextFromDB());
  // A screenful above and below the text, so that it starts and ends out of sight.
  developerListText->Object().SetHeight(developerListText->PreferredHeight() + 2 * Object().Size().y);
  endListRectTransform->SetActive(false);
  TransitToCreditText();
}

void EndingCreditUIComponent::TransitToCreditText() {
  scrollRect->SetActive(true);
  scrollRect->ScrollToTop();
  TransitionComponent::Ins()->FadeIn(TransitionComponent::kBlackFade, kFadeSeconds,
                                     Tie(this, &EndingCreditUIComponent::Roll));
}

void EndingCreditUIComponent::Roll() {
  // The share runs evenly from 0 to 1, so after 5 of the 10 seconds the text stands at half the
  // scroll range.
  const auto scrollTo = [this](float share) { scrollRect->SetPosition(scrollRect->Range() * share); };
  roll =
      tween::Value(this, 0, 1, kRollSeconds, scrollTo).SetEase(Ease::Linear).OnComplete(this, [this] { OnRolled(); });
}

void EndingCreditUIComponent::OnRolled() {
  DataManager::Ins()->SetDidEndCreditDisplayed(true);
  // The credits count as shown even if the screen was hidden meanwhile, but then the chain ends
  // here without a card.
  if (IsActiveInScene()) Cover(Tie(this, &EndingCreditUIComponent::TransitToEndList));
}

void EndingCreditUIComponent::TransitToEndList() {
  // This screen hides itself only when the end card calls back, not at once.
  GameUIComponent::Ins()->endUIComponent->Show(endId, Parameter::End,
                                               Tie(this, [this](auto&&...) { SetActive(false); }));
}

}  // namespace qirn::ui
