/*
 * Takes a message through one pass: reset, rise and fade in, wait `showStrTime`, then rise on and
 * fade out in `Leave`.
 */
#include "framework/effects/alert_message_panel.h"

#include "engine/motion/tween.h"
#include "engine/scene/template.h"

void AlertMessagePanel::ShowText(const std::string& str) {
  tween::Kill(canvasGroup);
  tween::Kill(popupRectTransform);
  tween::Kill(this);
  canvasGroup->SetAlpha(0);
  // Both moves are relative, so a reused box must return to the centre first; it would otherwise
  // start 100 + 50 units off.
  popupRectTransform->SetPlace(Place::Centered(sizeDelta));
  text->SetText(str);
  SetActive(true);

  tween::MoveY(*popupRectTransform, moveY, fadeTime).SetRelative();
  tween::Fade(*canvasGroup, 1, fadeTime).OnComplete(this, [this] {
    tween::DelayedCall(this, showStrTime, [this] { Leave(); }).SetRealTime();
  });
}

void AlertMessagePanel::Leave() {
  tween::MoveY(*popupRectTransform, moveY2, fadeTime).SetRelative();
  tween::Fade(*canvasGroup, 0, fadeTime).OnComplete(this, [this] { Pool::Recycle(Object()); });
}
