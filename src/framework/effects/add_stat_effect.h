// The badge that shows, beside a choice, whose affection it has raised.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class AddStatEffect : public Component {
 public:
  // `charId` is a sticker's number and `pos` a local position.
  void Show(int charId, int increase, Vec2 pos);

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> iconImage;
  Ref<Text> increaseText;
  float rotateY = 720;  // degrees that the icon spins, like a coin on its edge
  float rotateTime = 0.4f;
  float fadeTime = 0.2f;
  float waitTime = 0.6f;

 private:
  void Leave();
};
