// The hub's help with layout: full-screen pictures, the safe area, the banner and the tab slide.
#include "engine/ui/image.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/widgets/safe_area_component.h"
#include "online/ads/banner_ad_rect.h"

namespace qirn::ui {
namespace {

constexpr float kOverscan = 30;
// Height over width, the inverse of what `AspectOf` returns.
constexpr float kTallScreen = 16.0f / 9;
constexpr float kTabSlideSeconds = 0.4f;

// Width over height; none without a picture.
std::optional<float> AspectOf(const Ref<Image>& image) {
  // Without a picture there is no size to divide by; the three sizing methods then leave the image
  // as it is.
  if (!image || !image->GetSprite()) return std::nullopt;
  const Vec2 size = image->GetSprite().Size();
  return size.x / size.y;
}

}  // namespace

void GameUIComponent::SetSize(Ref<Image> image) {
  const std::optional<float> aspect = AspectOf(image);
  if (!aspect) return;
  const Vec2 screen = Object().Size();
  const Vec2 fullHeight{*aspect * screen.y, screen.y};
  const float width = screen.x + kOverscan;
  // A picture that covers the width at full screen height is used that way. A narrower one grows
  // from the width: on a 1080 x 1920 screen an aspect of 0.5 gives only 960 across, so it becomes
  // 1110 wide and 1110 / 0.5 + 30 = 2250 high.
  image->Object().SetSize(fullHeight.x >= screen.x ? fullHeight : Vec2{width, width / *aspect + kOverscan});
}

void GameUIComponent::SetLetterBoxSize(Ref<Image> image) {
  const std::optional<float> aspect = AspectOf(image);
  if (!aspect) return;
  const Vec2 screen = Object().Size();
  // A 9:16 picture stays whole. A 1080 x 2400 screen (ratio 2.22) gives 1080 x 1920, leaving space
  // above or below; a 1200 x 1600 one (1.33) gives 900 x 1600, leaving space at the sides.
  image->Object().SetSize(screen.y / screen.x < kTallScreen ? Vec2{*aspect * screen.y, screen.y}
                                                            : Vec2{screen.x, screen.x / *aspect});
}

void GameUIComponent::SetWidthSize(Ref<Image> image) {
  const std::optional<float> aspect = AspectOf(image);
  if (!aspect) return;
  const Vec2 screen = Object().Size();
  // The proportions are given up when the picture is too narrow: an aspect of 0.5 on 1080 x 1920
  // is stretched from 960 to 1080.
  image->Object().SetSize({std::max(*aspect * screen.y, screen.x), screen.y});
}

void GameUIComponent::UpdateSafeAreaController(float bottomPadding) {
  bannerPadding = bottomPadding;
  for (const auto& panel : Object().GetAllInChildren<UIExtension::SafeAreaComponent>())
    panel->UpdateLayout(bottomPadding);
}

void GameUIComponent::UpdateBannerSpace() {
  for (const Ref<BannerAdRect>& rect : Object().GetAllInChildren<BannerAdRect>()) rect->UpdateBannerSpace();
}

void GameUIComponent::SwitchTab(SceneObject& target, int moveDirection, Action endCallback) {
  // A refused call also drops `endCallback`, so callers cannot count on it running.
  if (!interactable) return;
  media::SoundManager::Click();
  // A slide still under way is stopped first, or two would move tabs at the same time.
  _tabUISwitchingSequence2.Kill();
  const Sequence slide = _tabUISwitchingSequence2 = tween::MakeSequence(target);
  const Vec2 away{-target.Size().x, 0};
  if (moveDirection == 1) {
    target.SetActive(true);
    target.SetAnchoredPosition(away);
    slide.Append(tween::MoveAnchored(target, {}, kTabSlideSeconds).SetEase(Ease::OutCubic));
  } else if (moveDirection == -1) {
    // The tab is hidden only once it has arrived, so that it stays visible on its way out.
    slide.Append(tween::MoveAnchored(target, away, kTabSlideSeconds).SetEase(Ease::OutCubic)).AppendCallback([&target] {
      target.SetActive(false);
    });
  }
  slide.OnComplete(this, std::move(endCallback));
}

}  // namespace qirn::ui
