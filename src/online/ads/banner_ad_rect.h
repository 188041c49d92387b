// Keeps a rectangle that stretches over its parent clear of the ad banner.
#pragma once

#include "engine/scene/component.h"

class BannerAdRect : public Component {
 public:
  void UpdateBannerSpace();

 protected:
  void OnEnable() override { UpdateBannerSpace(); }
};
