// The game's button, with press, release and disabled animations chosen by flags.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace qirn::UIExtension {

struct TransitionType {
  static constexpr int Scale = 1;
  static constexpr int ColorFade = 2;
  static constexpr int Sound = 4;
};

class Button : public engine::Button {
 public:
  // Also animates to the new state, which the control's own `Selectable::SetInteractable` does not.
  void SetInteractable(bool value);
  void OnStateChanged();
  // Raises the click whatever the state.
  virtual void OnProcessOnClick() { onClick.Raise(); }

  void OnPointerDown(const Pointer& pointer) override;
  void OnPointerUp(const Pointer& pointer) override;

  int transitionType = 0;
  Ref<Text> text;
  float transitionDuration = 0.08f;
  float scaleFactorOnPressed = 0.95f;
  float scaleFactorOnDisabled = 1;
  Color colorOnNormal = kWhite;
  Color colorOnPressed{0.86f, 0.86f, 0.86f, 1};
  Color colorOnDisabled{0.72f, 0.72f, 0.76f, 0.6f};

 protected:
  void OnEnable() override;

 private:
  void AnimateTo(Color color, float scale);

  bool pressed = false;
  bool looksDisabled = false;
};

}  // namespace qirn::UIExtension
