/*
 * Runs the lobby tour from the saved tutorialId. SetTutorial shows the step at that index; a click
 * on the panel raises the index and calls SetTutorial again, until the index leaves the table and
 * the tour is saved, removed and ended. A step with a button puts a copy of that button on the
 * panel, and OnLateUpdate keeps the copy over the original.
 */
#include "screens/lobby/tutorial_manager.h"

#include <array>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "framework/effects/effect_manager.h"
#include "framework/game_ui_component.h"
#include "framework/scene_instance.h"
#include "framework/sound_manager.h"
#include "online/cloud/firebase_manager.h"
#include "screens/lobby/lobby_ui_component.h"

namespace {

using UiButton = qirn::UIExtension::Button;

struct Step {
  int text;
  Ref<UiButton> LobbyUIComponent::* button;  // none: the text alone
};

// The saved tutorialId is an index into this table, so moving or inserting a step changes what a
// saved number means. One entry too few would still compile, as a step with text 0 and no button.
constexpr std::array<Step, Define::TUTORIAL_CNT> kSteps{{
    {texts::kTutorialStart, &LobbyUIComponent::gameStartBtn},
    {texts::kTutorialBag, &LobbyUIComponent::myInfoBtn},
    {texts::kTutorialProfiles, &LobbyUIComponent::likeBtn},
    {texts::kTutorialAlbum, &LobbyUIComponent::galleryBtn},
    {texts::kTutorialSideStories, &LobbyUIComponent::sideStoryBtn},
    {texts::kTutorialCurrencies, nullptr},
    {texts::kTutorialFinish, &LobbyUIComponent::gameStartBtn},
}};

constexpr float kTextAboveButton = 500;

}  // namespace

Ref<TutorialManager> TutorialManager::Ins() { return SceneInstance<TutorialManager>(); }

// The text is looked up now, before Focus puts a button with a text of its own under the same
// panel.
void TutorialManager::CreateTutorialPanel() {
  tutorialBtn = tutorialPrefab.Instantiate<UiButton>(*tutorialParent);
  tutorialText = tutorialBtn->Object().GetInChildren<Text>();
  tutorialBtn->onClick.Add(this, &TutorialManager::TutorialBtnClick);
}

void TutorialManager::SetTutorial() {
  ClearFocus();
  DataManager& save = *DataManager::Ins();
  const int index = save.userData.tutorialId;
  // The click on the last step raises the index to the table's size and lands here, as does a
  // player who finished earlier. The panel goes first, so the end action runs without it.
  if (index < 0 || index >= std::ssize(kSteps)) {
    save.SaveGameDataToAutoSavedGameData();
    FirebaseManager::Ins()->SaveTutorialId();
    RemovePanel();
    return EndCall();
  }

  if (!tutorialBtn) CreateTutorialPanel();
  lobby = qirn::ui::GameUIComponent::Ins()->lobbyUIComponent;
  const Step& step = kSteps[index];
  tutorialText->SetText(Lang(step.text));
  if (step.button) Focus((*lobby).*step.button);
  tutorialBtn->Object().BringToFront();
  tutorialBtn->SetActive(true);
}

void TutorialManager::TutorialBtnClick() {
  qirn::media::SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
  ++DataManager::Ins()->userData.tutorialId;
  SetTutorial();
}

// The member is emptied before the action runs, so an action that calls SetAction keeps its new
// value.
void TutorialManager::EndCall() { Call(std::exchange(m_EndAction, nullptr)); }

// Builds the copy from the original's own recipe, so a button named in kSteps must carry a
// ButtonLikeness.
void TutorialManager::Focus(Ref<UiButton> original) {
  focusOriginal = original;
  focusBtn = original->Object().Get<ButtonLikeness>()->recipe.Instantiate<UiButton>(tutorialBtn->Object());
  SceneObject& copy = focusBtn->Object();
  copy.SetName("Focus");
  copy.SetPlace(Place::Centered(original->Object().Size()));
  // With input off, a tap on the copy falls to the panel and moves the tour on.
  copy.Add<CanvasGroup>().takesInput = false;
  focusEffect = EffectManager::Ins()->ShowCicleFocusEffect(copy, {}, {1, 1});
  FollowOriginal();
}

// The original moves when the lobby makes its entrance and when the banner comes or goes.
void TutorialManager::FollowOriginal() {
  if (!focusBtn || !focusOriginal) return;
  SceneObject& copy = focusBtn->Object();
  // The copy moves first, because the bubble is placed from its new local position: a copy at y
  // -200 puts the bubble at 300.
  copy.SetScreenPosition(focusOriginal->Object().ScreenPosition());
  focusBtn->text->SetText(focusOriginal->text->GetText());
  SceneObject& bubble = *tutorialText->Object().Parent();
  bubble.SetLocalPosition({bubble.LocalPosition().x, copy.LocalPosition().y + kTextAboveButton});
}

void TutorialManager::OnLateUpdate() {
  // When the lobby goes away in mid-tour, the panel follows without raising the step or running
  // the end action.
  if (tutorialBtn && !lobby) RemovePanel();
  FollowOriginal();
}

void TutorialManager::ClearFocus() {
  // The effect returns to the pool before the copy it was shown on is destroyed, or it could be
  // lost along with it.
  if (focusEffect) Pool::Recycle(*std::exchange(focusEffect, nullptr));
  if (focusBtn) std::exchange(focusBtn, nullptr)->Object().Destroy();
}

void TutorialManager::RemovePanel() {
  ClearFocus();
  if (!tutorialBtn) return;
  tutorialBtn->SetActive(false);
  std::exchange(tutorialBtn, nullptr)->Object().Destroy();
}
