// The amount that floats up under a title-bar counter when tickets or gems change.
#pragma once

#include "data/tables/row_enums.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class MoneyEffect : public Component {
 public:
  // `cost` is the signed change.
  void Show(PriceType priceType, int cost);

  Ref<CanvasGroup> canvasGroup;
  Ref<Image> priceTypeIcon;
  Ref<Text> costText;
  float fadeTime = 0.3f;
  float moveYTime = 0.5f;
  float moveYPos = 100;
  float waitTime = 1;
  Color addColor;
  Color subColor;
};
