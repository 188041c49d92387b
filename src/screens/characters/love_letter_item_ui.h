// A love letter's slot in the bag. A tap selects the letter.
#pragma once

#include "screens/shop/item_ui.h"

class LoveLetterItemUI : public ItemUI {
 public:
  void OnBtnClick() override;
  void UpdateUI() override;

  int id = 0;  // the letter's item key
  Ref<SceneObject> lockObj;
  Ref<Image> maskImage;  // the slot's frame
};
