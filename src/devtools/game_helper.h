// The debug overlay, which jumps to a typed script row, and the toggle that shows a debug canvas with the back key.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "framework/widgets/button.h"

class GameHelperUI : public Component {
 public:
  void SetShown(bool shown);

  Ref<SceneObject> canvas;
  Ref<CanvasGroup> graphicRaycaster;
  Ref<qirn::UIExtension::Button> closeButton;
  Ref<InputField> gameIdInputField;
  Ref<Button> gameIdAdoptionButton;
  Ref<Button> resetSaveDataButton;
  Ref<Button> resetSaveDataStartButton;
};

namespace Tools::GameHelper {

class GameHelper : public Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GameHelper/GameHelper";

  // The overlay of the scene; without one, a copy of the template that is never shown.
  static Ref<GameHelper> Get();
  // The view on the same object, or none.
  Ref<GameHelperUI> UIComponent();
  // Starts the close button's pulse, binds the buttons and fills in the current row. It may be called again.
  void OnEnabled();

 protected:
  void OnCreate() override { UIComponent()->SetShown(false); }

 private:
  void StartPulse();
  // Nothing happens while the field holds no whole number.
  void WithTypedRow(void (GameHelper::*action)(int));
  void JumpTo(int rowId);
  void ResetStory(int rowId);
  void StartAt(int rowId);

  Sequence _animationSequence;
  Ref<GameHelperUI> _uiComponent;
};

}  // namespace Tools::GameHelper

namespace qirn::util {

// It acts when the key goes down; the game's own back key follows at the release.
class GameHelper : public Component {
 public:
  void SetTimeScale(float value);

  Ref<SceneObject> canvas;

 protected:
  void OnUpdate() override;
};

}  // namespace qirn::util
