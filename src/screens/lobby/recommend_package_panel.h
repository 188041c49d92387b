// The button, in the lobby and over the story, that offers the first package that the player has not bought yet.
#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/sprite.h"
#include "framework/widgets/button.h"

struct RecommendPackageData {
  int productNum = 0;
  Sprite iconImage;
};

class RecommendPackagePanel : public Component {
 public:
  // Hides the panel when there is nothing to offer; never shows it again.
  void CheckProduct();
  void SetData(const RecommendPackageData& data);
  void OnBtnClick();

  Ref<qirn::UIExtension::Button> btn;              // its picture is the package's icon
  std::vector<RecommendPackageData> packageDatas;  // in the order in which they are offered
  std::optional<RecommendPackageData> currentData;

 protected:
  void OnEnable() override { CheckProduct(); }
};
