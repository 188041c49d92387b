// The prologue card and the death card. Each ignores taps until its "tap to continue" has appeared; a tap then takes
// that away and hands over to whoever opened the card, who also closes it.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"

namespace qirn::ui {

class TapCard : public Component, public PointerHandler {
 public:
  void Initialize() { Close(); }
  void Close() { SetActive(false); }
  void OnPointerClick(const Pointer& /*pointer*/) override { OnTap(); }
  void OnTap();

  Ref<Text> titleText;
  Ref<Text> continueText;
  float delayToEnableInteraction = 0;

  bool interactable = false;

 protected:
  void Open(Action tapAction);
  Routine EnableInteractionWithDelay();

 private:
  void SetInteractable(bool value);

  Action onClick;
};

class PrologueUIComponent : public TapCard {
 public:
  // Without `onInteracted` the tap leads nowhere, and the card stays until `Close`.
  void Show(int dataId, Action onInteracted);

  Ref<Image> image;

 private:
  void Fill(int dataId, const Action& onInteracted);
};

class DeathUIComponent : public TapCard {
 public:
  void InitUI(int id);
  // Starts the wait after which the card takes a tap, which leaves it shown.
  void LazyInitUI();

  Ref<Text> subtitleText;
};

}  // namespace qirn::ui
