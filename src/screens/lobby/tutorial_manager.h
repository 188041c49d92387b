// The first-visit tour of the lobby. It dims the screen and points at one button after another.
#pragma once

#include "core/mono_singleton.h"
#include "engine/scene/template.h"
#include "framework/widgets/button.h"

class LobbyUIComponent;

// On a button that the tutorial points at: the template that makes another like it.
struct ButtonLikeness : Component {
  explicit ButtonLikeness(Template recipe) : recipe(std::move(recipe)) {}
  Template recipe;
};

class TutorialManager : public MonoSingleton<TutorialManager> {
 public:
  // Like the hub that it lives under, it is also found while inactive.
  static Ref<TutorialManager> Ins();

  // Shows the saved step, or ends the tutorial when there is no such step.
  void SetTutorial();
  void TutorialBtnClick();
  void EndCall();
  void SetAction(Action action) { m_EndAction = std::move(action); }
  void CreateTutorialPanel();

  Template tutorialPrefab;
  Ref<SceneObject> tutorialParent;
  Action m_EndAction;  // runs once, when the tutorial ends

 protected:
  void OnLateUpdate() override;

 private:
  void Focus(Ref<qirn::UIExtension::Button> original);
  void FollowOriginal();
  void ClearFocus();
  void RemovePanel();

  Ref<LobbyUIComponent> lobby;                 // the one being shown round
  Ref<qirn::UIExtension::Button> tutorialBtn;  // the panel
  Ref<Text> tutorialText;
  Ref<qirn::UIExtension::Button> focusBtn;  // a copy of the lobby's button, over the dimmed original
  Ref<qirn::UIExtension::Button> focusOriginal;
  Ref<SceneObject> focusEffect;
};
