// The first-visit tour of the lobby. It dims the screen and points at one button after another.
#pragma once

#include "core/mono_singleton.h"
#include "engine/scene/template.h"
#include "framework/widgets/button.h"

class TutorialManager : public MonoSingleton<TutorialManager> {
 public:
  // Shows the saved step, or ends the tutorial when there is no such step.
  void SetTutorial();
  void TutorialBtnClick();
  void EndCall();
  void SetAction(Action action) { m_EndAction = std::move(action); }
  void CreateTutorialPanel();

  Template tutorialPrefab;
  Ref<SceneObject> tutorialParent;
  Action m_EndAction;  // runs once, when the tutorial ends

 private:
  void Focus(const qirn::UIExtension::Button& original);
  void ClearFocus();
  void Finish();

  Ref<qirn::UIExtension::Button> tutorialBtn;  // the panel
  Ref<Text> tutorialText;
  Ref<qirn::UIExtension::Button> focusBtn;  // a copy of the lobby's button, over the dimmed original
  Ref<SceneObject> focusEffect;
};
