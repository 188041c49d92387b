// Switches between the title screen and the game screen, behind full-screen transitions.
#pragma once

#include "engine/scene/callback.h"

namespace qirn::ui {
class GameUIComponent;
class LoadingUIComponent;
}  // namespace qirn::ui

namespace Manager {

class Scene : public Tracked {
 public:
  // Finds the two screens under the main canvas.
  void Init();

  void BeginMoveTitleSceneToGameScene();
  // These two follow every chapter load: the hub starts on the chapter, then the screen is uncovered.
  void InitChatUI();
  void EndMoveTitleSceneToGameScene();
  // `fadeCallback` runs while the screen is covered, once the title is up.
  void MoveToTitleScene(Action fadeCallback = {});

  void DoShowGameLinkWindow();

 private:
  void DoOnFadeOutBeginMoveTitleSceneToGameScene();
  void OnFadeInCompleteEndMoveTitleSceneToGameScene();
  void ShowTitle(const Action& fadeCallback);

  Ref<qirn::ui::LoadingUIComponent> titleScene;
  Ref<qirn::ui::GameUIComponent> gameScene;
};

}  // namespace Manager
