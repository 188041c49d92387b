// The sunburst that sets off a product, an item or a reward.
#pragma once

#include "framework/theme/theme.h"

inline Ref<Image> Sunburst(SceneObject& parent, const Place& place, Color color = theme::kLantern.WithAlpha(0.6f)) {
  return parent.AddChild("Sunburst", place).Add<Image>(Sprite::Resource("Shop/rays"), color);
}
