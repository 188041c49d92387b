/*
 * Carries out each switch of screens in two halves: cover the screen, then change what is shown
 * from the callback of the fade. Going to the game, the screen stays covered after the change
 * until EndMoveTitleSceneToGameScene uncovers it; going to the title, ShowTitle does both. Init
 * must run before any of this, as the moves use the two screens it finds without checking them.
 */
#include "core/scene_manager.h"

#include "core/app_main.h"
#include "core/core.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message_utility.h"
#include "framework/title/loading_ui_component.h"
#include "framework/transitions/transition_component.h"
#include "online/ads/plugin_manager.h"

using qirn::UIExtension::PopupMessageUtility;
using qirn::util::TransitionComponent;

namespace Manager {
namespace {

constexpr float kFadeSeconds = 1;

void Cover(Action done) {
  TransitionComponent::Ins()->FadeOut(TransitionComponent::kBlackFade, kFadeSeconds, std::move(done));
}

void Uncover(Action done) {
  TransitionComponent::Ins()->FadeIn(TransitionComponent::kBlackFade, kFadeSeconds, std::move(done));
}

}  // namespace

void Scene::Init() {
  const SceneObject& canvas = *engine::Scene::FindWithTag(AppMain::TagMainCanvas);
  titleScene = canvas.GetInChildren<qirn::ui::LoadingUIComponent>();
  gameScene = canvas.GetInChildren<qirn::ui::GameUIComponent>();
}

void Scene::BeginMoveTitleSceneToGameScene() { Cover(Tie(this, &Scene::DoOnFadeOutBeginMoveTitleSceneToGameScene)); }

void Scene::DoOnFadeOutBeginMoveTitleSceneToGameScene() {
  gameScene->DespawnAllUI();
  titleScene->OnDisActivate();
  gameScene->SetActive(true);
  // The game screen is already active when the chapter starts, and UpdateUI follows so that it
  // refreshes after that call.
  AppMain::Ins()->NextChapterStart();
  gameScene->UpdateUI();
}

void Scene::InitChatUI() { gameScene->InitChatUI(); }

void Scene::EndMoveTitleSceneToGameScene() {
  PluginManager::Ins()->ShowBanner();
  Uncover(Tie(this, &Scene::OnFadeInCompleteEndMoveTitleSceneToGameScene));
}

// The first read of the flag records a day.
void Scene::OnFadeInCompleteEndMoveTitleSceneToGameScene() { DataManager::Ins()->GetNoticeForceCloseCheckDAY(); }

void Scene::MoveToTitleScene(Action fadeCallback) {
  PluginManager::Ins()->HideBanner();
  Cover(Tie(this, &Scene::ShowTitle, std::move(fadeCallback)));
}

void Scene::ShowTitle(const Action& fadeCallback) {
  AppMain::Ins()->FontManager().ChangeAllFonts();
  gameScene->DespawnAllUI();
  gameScene->SetActive(false);
  titleScene->SetActive(true);
  // Runs after the title is active and before the fade in begins, so its changes are made behind
  // the cover. The restart is tied to the end of that fade.
  Guarded("the return to the title", [&] { Call(fadeCallback); });
  Uncover(Tie(AppMain::Ins(), &AppMain::SetCompleteAndReStart));
}

void Scene::DoShowGameLinkWindow() {
  if (Core::System().GetAppConfiguration().IsPlayPassApp()) return;
  const auto popup = PopupMessageUtility::Ins()->CreateMessage(PopupMessageUtility::MessageType::Notice);
  // The day is recorded by the popup's close action, not by showing it.
  popup->SetupElement(Lang(texts::kNotice), "",
                      popup->ThenClose([] { DataManager::Ins()->SetNoticeForceCloseCheckDAY(); }));
}

}  // namespace Manager
