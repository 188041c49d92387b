// A short message that rises, stays a moment and fades, then goes back to its pool.
#pragma once

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

class AlertMessagePanel : public Component {
 public:
  void ShowText(const std::string& str);

  Ref<CanvasGroup> canvasGroup;
  Ref<SceneObject> popupRectTransform;  // the box that moves
  Ref<Text> text;
  float fadeTime = 0.3f;
  float showStrTime = 0.5f;
  float moveY = 100;  // while it fades in
  float moveY2 = 50;  // while it fades out

 private:
  void Leave();

  Vec2 sizeDelta{1080, 120};
};
