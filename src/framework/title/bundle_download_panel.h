// Shows a download's progress over a slide show of character cards. The downloaders write the progress.
#pragma once

#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

struct BundleCharacterData {
  Sprite sprite;
  // BaseDB ids.
  int desc = 0;
  int desc2 = 0;
  int desc3 = 0;
};

class BundleDownloadPanel : public Component {
 public:
  Ref<Image> image;
  Ref<Text> profileText;
  Ref<Text> descText;
  Ref<Text> descText2;
  Ref<Text> percentText;
  Ref<Image> percentImage;                                // filled from 0 to 1
  std::vector<BundleCharacterData> bundleCharacterDatas;  // at least one
  float targetTime = 5;                                   // seconds for each card

  int CurrentIndex() const { return currentIndex; }
  void SetData();
  void OnRightBtnClick() { Turn(1); }
  void OnLeftBtnClick() { Turn(-1); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Turn(int step);

  int currentIndex = 0;
  float currentTime = 0;
};
