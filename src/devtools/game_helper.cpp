/*
 * Runs the debug overlay. Its three action buttons all go through WithTypedRow, which parses the
 * input field and passes the row on to JumpTo, ResetStory or StartAt. Get finds or makes the
 * overlay, and OnEnabled has to run before its buttons do anything. A separate component at the
 * end toggles a debug canvas and sets the time scale.
 */
#include "devtools/game_helper.h"

#include "core/app_main.h"
#include "core/define.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/os/time.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/input.h"
#include "framework/game_ui_component.h"
#include "screens/lobby/lobby_ui_component.h"

void GameHelperUI::SetShown(bool shown) {
  canvas->SetActive(shown);
  // Input follows visibility, so a hidden overlay takes no taps.
  graphicRaycaster->takesInput = shown;
}

namespace Tools::GameHelper {
namespace {

constexpr float kPulseSeconds = 1;
constexpr float kPulsePause = 0.25f;

}  // namespace

Ref<GameHelper> GameHelper::Get() {
  Ref<GameHelper>& instance = Local<Ref<GameHelper>>();
  if (!instance) instance = Scene::Root().GetInChildren<GameHelper>();
  if (!instance) {
    SceneObject& shelf = Scene::Root().AddChild("UnplacedGameHelper");
    // Switched off before the copy is made under it, so the copy does not appear even for a
    // moment.
    shelf.SetActive(false);
    instance = Template::Load(kTemplatePath).Instantiate<GameHelper>(shelf);
  }
  return instance;
}

Ref<GameHelperUI> GameHelper::UIComponent() {
  if (!_uiComponent) _uiComponent = Object().Get<GameHelperUI>();
  return _uiComponent;
}

void GameHelper::OnEnabled() {
  StartPulse();
  GameHelperUI& view = *UIComponent();
  // Cleared before binding, because a second call would otherwise make one press run its action
  // twice.
  view.closeButton->onClick.Clear();
  view.closeButton->onClick.Add(&view, &GameHelperUI::SetShown, false);
  for (const auto& [button, action] : {std::pair{view.gameIdAdoptionButton, &GameHelper::JumpTo},
                                       {view.resetSaveDataButton, &GameHelper::ResetStory},
                                       {view.resetSaveDataStartButton, &GameHelper::StartAt}}) {
    button->onClick.Clear();
    button->onClick.Add(this, &GameHelper::WithTypedRow, action);
  }
  view.gameIdInputField->SetText(std::to_string(DataManager::Ins()->Id()));
}

void GameHelper::StartPulse() {
  const Ref<qirn::UIExtension::Button> button = UIComponent()->closeButton;
  // Ends the earlier pulse, or two sequences would tint the same graphic.
  _animationSequence.Kill();
  _animationSequence = tween::MakeSequence(this);
  // One pass takes 2 * (0.25 + 1) = 2.5 seconds, to white and then to black; the yoyo loop plays
  // the next pass backwards.
  for (const Color color : {kWhite, kBlack}) {
    _animationSequence.AppendInterval(kPulsePause);
    _animationSequence.Append(tween::Tint(*button->targetGraphic, color, kPulseSeconds).SetEase(Ease::InCubic));
  }
  _animationSequence.SetLoops(Tween::kForever, LoopType::Yoyo).OnStart(button, [button] {
    button->colorOnNormal = kBlack;
  });
}

void GameHelper::WithTypedRow(void (GameHelper::*action)(int)) {
  if (const std::optional<int> rowId = ParseInt(UIComponent()->gameIdInputField->GetText())) (this->*action)(*rowId);
}

void GameHelper::JumpTo(int rowId) {
  DataManager::Ins()->ResetVnSkipData();
  AppMain::Ins()->ResetChatDataProc(rowId, true);
}

// The row is ignored and is there only to fit the shared action type, yet the field must still
// hold a number for the button to work.
void GameHelper::ResetStory(int /*rowId*/) {
  DataManager::Ins()->SaveChatDataWithEmptyData();
  AppMain::Ins()->ResetChatDataProc(Define::DefaultChatDataID, true);
}

void GameHelper::StartAt(int rowId) {
  DataManager::Ins()->isSideStory = rowId > table_files::kSideStorySpan;
  UIComponent()->SetShown(false);
  const Ref<LobbyUIComponent> lobby = qirn::ui::GameUIComponent::Ins()->lobbyUIComponent;
  // The integer division turns a row id into its chapter. Without a lobby or a known chapter, the
  // jump is made directly.
  if (!lobby || !DataBaseManager::HasChapter(rowId / Define::DIGIT_VAR())) return JumpTo(rowId);
  // A chapter's load starts only the chat screen that exists by then.
  lobby->TestGameStartBtnClick(Tie(this, &GameHelper::JumpTo, rowId));
}

}  // namespace Tools::GameHelper

namespace qirn::util {

void GameHelper::SetTimeScale(float value) { Time::SetScale(value); }

void GameHelper::OnUpdate() {
  if (Input::KeyPressed(Key::Escape)) canvas->SetActive(!canvas->IsActive());
}

}  // namespace qirn::util
