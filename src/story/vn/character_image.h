// One figure on the stage: a body and a head, put together from a portrait code.
#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

class CharacterImage : public Component {
 public:
  void SetData(int portraitCode);
  // Opaque, lit and in front of the other figures.
  void SetLastLayer();
  void ChangeColor(Color color);
  // Lights the figure and saves it as the last speaker if it is that character; otherwise it steps back in gray.
  void SetOrderLayer(int speakerId);
  void SetSystemMessageColor() { ChangeColor(kGray); }

  Ref<Image> charImage;
  Ref<Image> headImage;  // may be none
  Ref<CanvasGroup> canvasGroup;
  Ref<SceneObject> pose;  // holds the pictures; shaking it leaves the figure in its place

  int thumbnail = 0;
  int charId = 0;  // 0 once hidden
  int posId = 0;   // the slot
  float yOffSet = 0;

 protected:
  void OnDisable() override;
};
