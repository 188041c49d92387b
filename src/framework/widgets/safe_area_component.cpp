/*
 * Divides the edges of the safe area by the canvas size to get anchors, which are fractions of the
 * parent: on a canvas 2000 high, a lower edge of 60 and a padding of 140 give 0.1.
 */
#include "framework/widgets/safe_area_component.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/game_ui_component.h"

namespace qirn::UIExtension {

void SafeAreaComponent::OnEnable() {
  const auto hub = Object().GetInParents<ui::GameUIComponent>();
  UpdateLayout(hub ? hub->BannerPadding() : 0);
}

void SafeAreaComponent::UpdateLayout(float bottomPadding) {
  const Vec2 screen = Engine::Current().CanvasSize();
  const Rect safe = Engine::Current().SafeArea();
  Object().SetAnchors({safe.min.x / screen.x, (safe.min.y + bottomPadding) / screen.y},
                      {safe.max.x / screen.x, safe.max.y / screen.y});
}

}  // namespace qirn::UIExtension
