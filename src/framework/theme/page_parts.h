// What the album, the bag, the catalogue and the character pages share: a faint scene behind the paper, and room for
// the banner.
#pragma once

#include "engine/ui/mask.h"
#include "framework/theme/window.h"
#include "online/ads/banner_ad_rect.h"

namespace theme {

// Washes an atlas picture over a page's paper. The screen sizes it with the hub's `SetSize`.
inline Ref<Image> PageWash(SceneObject& panel, std::string spriteName) {
  SceneObject& frame = panel.AddChild("Wash", Place::Fill({.top = kHeaderHeight}));
  frame.Add<Mask>();
  const Ref<Image> wash =
      AtlasPicture(frame, "Scene", std::move(spriteName), Place::Centered({2520, 2520}), SpriteFit::Cover);
  wash->SetAlpha(0.13f);
  return wash;
}

// The room between a page's header and the banner.
inline SceneObject& PageBody(SceneObject& panel) {
  SceneObject& body = panel.AddChild("Body", Place::Fill({.top = kHeaderHeight}));
  body.Add<BannerAdRect>();
  return body;
}

}  // namespace theme
