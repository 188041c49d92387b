/*
 * Builds the object trees of the effects in code. `BuildEffects` makes the hub, its buff panel and
 * its two layers at once, but hands over bursts, rings, alerts, floaters and badges as templates,
 * each a name with a builder function. The builders connect the public references that the
 * components later use without checking them. What moves by itself, such as the burst, the focus
 * ring and the loading wheel, is driven by `Motion` from the time it has been shown.
 */
#include "framework/effects/effect_layout.h"

#include <array>
#include <numbers>

#include "engine/os/time.h"
#include "framework/effects/add_stat_effect.h"
#include "framework/effects/alert_message_panel.h"
#include "framework/effects/buff_effect_panel.h"
#include "framework/effects/click_effect.h"
#include "framework/effects/effect_lifetimes.h"
#include "framework/effects/effect_manager.h"
#include "framework/effects/money_effect.h"
#include "framework/theme/theme.h"

namespace {

// Serves both as the life of a burst and as the length of its animation, so the hearts have just
// faded out when the object is recycled.
constexpr float kBurstSeconds = 0.5f;
constexpr theme::PlateStyle kNightPill{.color = theme::kNight.WithAlpha(0.92f),
                                       .radius = theme::kPill,
                                       .outline = theme::kLantern.WithAlpha(0.6f),
                                       .shadow = 10};
constexpr theme::PlateStyle kPaperPill{
    .color = theme::kPaper, .radius = theme::kPill, .outline = theme::kBrass, .shadow = 10};

// Poses its own object by the seconds for which that has been shown.
class Motion : public Component {
 public:
  explicit Motion(std::function<void(float)> pose) : pose(std::move(pose)) {}

 private:
  // Posing at zero straight away keeps a reused object from appearing in the last pose of its
  // previous use.
  void OnEnable() override { pose(seconds = 0); }
  void OnUpdate() override { pose(seconds += Time::Delta()); }

  std::function<void(float)> pose;
  float seconds = 0;
};

// Point `index` of `count` on a circle, clockwise from the top.
Vec2 OnCircle(int index, int count, float radius) {
  // Sine for x and cosine for y put index 0 at the top. Of four points, index 1 has the angle π/2
  // and lands at (radius, 0), on the right.
  const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(index) / static_cast<float>(count);
  return Vec2{std::sin(angle), std::cos(angle)} * radius;
}

Image& Ring(SceneObject& parent, std::string name, float diameter, float thickness, Color color) {
  // A corner radius of half the side makes the outline a full circle.
  return parent.AddChild(std::move(name), Place::Centered({diameter, diameter}))
      .Add<Image>(Sprite::RoundedOutline(diameter / 2, thickness), color);
}

// Made of built-in pictures, since the title screen is tapped before the atlases are there.
ClickEffect2& TapBurst(SceneObject& parent) {
  constexpr int kHearts = 7;
  constexpr std::array kColors{theme::kCoral, theme::kLantern, theme::kBlush};
  SceneObject& root = parent.AddChild("TapBurst", Place::Centered({}));
  auto& burst = root.Add<ClickEffect2>();
  // `ClickEffect2` has no end of its own, so this returns the burst to the pool.
  root.Add<SelfDespawn>().despawnTime = kBurstSeconds;

  SceneObject& bloom = root.AddChild("Hearts", Place::Centered({}));
  // `ClickEffect2` turns this object by a random angle at each spawn, and the ripple and hearts
  // turn with it.
  burst.heartParent = bloom;
  Ring(bloom, "Ripple", 190, 8, theme::kLantern.WithAlpha(0.7f));
  for (int i = 0; i < kHearts; ++i) {
    // Even hearts are larger and farther out, 72 units at radius 170 against 52 at 140. As the
    // count is odd, the neighbours 6 and 0 are both large.
    const float side = i % 2 == 0 ? 72 : 52;
    const Place place = Place::Centered({side, side}, OnCircle(i, kHearts, i % 2 == 0 ? 170 : 140));
    SceneObject& heart = theme::Glyph(bloom, "heart", place, kColors.at(i % kColors.size()))->Object();
    // Each heart is turned to match its place: heart 1 sits 360 / 7, about 51 degrees, clockwise
    // from the top and gets a rotation of about -51.
    heart.SetRotation(-360.0f * static_cast<float>(i) / kHearts);
    burst.heartObjs.emplace_back(heart);
  }
  // The canvas group is added once, while the lambda is being made. Both captured references
  // belong to the object that carries the motion.
  bloom.Add<Motion>([&bloom, &group = bloom.Add<CanvasGroup>()](float seconds) {
    const float progress = seconds / kBurstSeconds;
    // Grows fast at first while the alpha falls slowly at first. Halfway, at 0.25 seconds, the
    // scale is 0.25 + 0.75 × 0.875, about 0.91, and the alpha still 0.75.
    bloom.SetScale(Lerp(0.25f, 1.0f, Eased(Ease::OutCubic, progress)));
    group.SetAlpha(1 - Eased(Ease::InQuad, progress));
  });
  return burst;
}

SceneObject& FocusRing(SceneObject& parent) {
  constexpr float kDiameter = 240;
  constexpr float kPulseSeconds = 1.1f;
  SceneObject& root = parent.AddChild("FocusRing", Place::Centered({kDiameter, kDiameter}));
  // The ring is spawned under an object of the caller's choice, whose layout should not arrange
  // it.
  root.Add<IgnoreLayout>();
  Image& ripple = Ring(root, "Ripple", kDiameter, 8, theme::kLantern);
  ripple.Object().Add<Motion>([&ripple](float seconds) {
    // `fmod` turns the running time into a phase that repeats from 0 to 1. At 2.75 seconds, 2.75 /
    // 1.1 = 2.5 gives the phase 0.5, eased to 0.75, so the ripple has the scale 1.26 and the alpha
    // 0.25.
    const float progress = Eased(Ease::OutQuad, std::fmod(seconds / kPulseSeconds, 1.0f));
    ripple.Object().SetScale(Lerp(1.0f, 1.35f, progress));
    ripple.SetAlpha(1 - progress);
  });
  Ring(root, "Edge", kDiameter + 6, 16, theme::kNight.WithAlpha(0.35f));
  Ring(root, "Ring", kDiameter, 10, theme::kLantern);
  return root;
}

Template AlertPanel(const std::string& name, const theme::PlateStyle& plate, Color ink) {
  // Captures copies, because the template keeps this builder beyond the call and `name` and
  // `plate` are references.
  return {name, [=](SceneObject& parent) -> AlertMessagePanel& {
            auto& panel = parent.AddChild(name).Add<AlertMessagePanel>();
            panel.canvasGroup = panel.Object().Add<CanvasGroup>();
            // `AlertMessagePanel` moves and re-places this box only, while the canvas group on the
            // panel fades everything.
            panel.popupRectTransform = panel.Object().AddChild("Box");
            SceneObject& pill =
                theme::Panel(*panel.popupRectTransform, "Pill", Place::Fill({.left = 70, .right = 70}), plate);
            panel.text = theme::Label(pill, "Text", "", Place::Fill({40, 40, 8, 8}), theme::Tinted(theme::kBody, ink));
            return panel;
          }};
}

MoneyEffect& MoneyFloater(SceneObject& parent) {
  auto& floater = theme::Panel(parent, "MoneyFloater", Place::Centered({220, 76}), kNightPill).Add<MoneyEffect>();
  floater.canvasGroup = floater.Object().Add<CanvasGroup>();
  const theme::PriceTag tag = theme::Price(floater.Object(), "Change", Place::Fill());
  floater.priceTypeIcon = tag.icon;
  floater.costText = tag.amount;
  floater.addColor = theme::kSeaGlass;
  floater.subColor = theme::kCoral;
  return floater;
}

AddStatEffect& StatBadge(SceneObject& parent) {
  auto& badge = theme::Panel(parent, "StatBadge", Place::Centered({280, 88}), kPaperPill).Add<AddStatEffect>();
  SceneObject& pill = badge.Object();
  badge.canvasGroup = pill.Add<CanvasGroup>();
  badge.iconImage = theme::Picture(pill, "Sticker", Place::Around(Anchor::Left, {34, 6}, {136, 136}));
  theme::Glyph(pill, "heart", Place::Around(Anchor::Left, {132, 0}, {48, 48}), theme::kCoral);
  badge.increaseText =
      theme::Label(pill, "Amount", "", Place::Fill({160, 20, 4, 4}), theme::Tinted(theme::kHeading, theme::kAccentInk));
  return badge;
}

BuffEffectPanel& BuffPanel(SceneObject& parent) {
  SceneObject& root = parent.AddChild("BuffPanel");
  // Stays hidden until `BuffEffectPanel::Show` switches it on.
  root.SetActive(false);
  auto& panel = root.Add<BuffEffectPanel>();
  panel.canvasGroup = root.Add<CanvasGroup>();
  SceneObject& card = theme::Panel(root, "Card", Place::Centered({720, 380}),
                                   {.color = theme::kNight.WithAlpha(0.96f),
                                    .radius = theme::kWindowRadius,
                                    .outline = theme::kLantern,
                                    .shadow = 40});
  panel.thumbnailImage = theme::Picture(card, "Sticker", Place::Centered({290, 290}, {-165, 0}));
  const Place heart = Place::Centered({320, 320}, {165, 0});
  // The dark heart is the empty shape. The coral one in the same place is uncovered from the
  // bottom as its fill amount goes from 0 to 1.
  theme::Glyph(card, "heart", heart, theme::kDeepSea);
  panel.progressImage = theme::Glyph(card, "heart", heart, theme::kCoral)->SetFillMethod(FillMethod::BottomToTop);
  panel.text = theme::Label(card, "Amount", "", Place::Centered({190, 110}, {165, 10}),
                            theme::OverArt(theme::Sized(theme::kTitle, 84)));
  return panel;
}

}  // namespace

SceneObject& BuildLoadingOverlay(SceneObject& parent) {
  constexpr int kDots = 10;
  // One turn takes 360 / 300 = 1.2 seconds.
  constexpr float kDegreesPerSecond = -300;
  SceneObject& overlay = parent.AddChild("LoadingOverlay");
  overlay.SetActive(false);
  theme::Backdrop(overlay);
  theme::Panel(overlay, "Disc", Place::Centered({300, 300}), {.color = theme::kNight, .radius = 150, .shadow = 24});
  theme::Glyph(overlay, "hourglass", Place::Centered({88, 88}));
  SceneObject& wheel = overlay.AddChild("Wheel", Place::Centered({}));
  for (int i = 0; i < kDots; ++i) {
    // Runs from 0.1 to 1, so the dots grow from 13.8 to 30 units and from faint to opaque around
    // the wheel.
    const float weight = static_cast<float>(i + 1) / kDots;
    const float side = Lerp(12.0f, 30.0f, weight);
    theme::Panel(wheel, "Dot", Place::Centered({side, side}, OnCircle(i, kDots, 100)),
                 {.color = theme::kLantern.WithAlpha(weight), .radius = 15});
  }
  wheel.Add<Motion>([&wheel](float seconds) { wheel.SetRotation(seconds * kDegreesPerSecond); });
  return overlay;
}

// `loadingEffectPanel` is not connected here; it has to be assigned separately before
// `LoadingEffectSetActive` is called.
EffectManager& BuildEffects(SceneObject& parent) {
  SceneObject& root = parent.AddChild("Effects");
  auto& effects = root.Add<EffectManager>();
  effects.buffEffectPanel = BuffPanel(root);
  effects.moneyEffectTr = root.AddChild("Floaters");
  effects.targetRectTr = root.AddChild("TapBursts");
  effects.clickEffect2 = {"TapBurst", TapBurst};
  effects.circleFocusPrefab = {"FocusRing", FocusRing};
  effects.alertMessagePanel = AlertPanel("Alert", kNightPill, theme::kPaper);
  effects.alertMessagePanel2 = AlertPanel("PaperAlert", kPaperPill, theme::kInk);
  effects.moneyEffect = {"MoneyFloater", MoneyFloater};
  effects.addStatEffect = {"StatBadge", StatBadge};
  return effects;
}
