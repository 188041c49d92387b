/*
 * Builds the affection gauge and the gem button from plain panels, and hands back only the parts
 * that a page updates later.
 */
#include "screens/characters/character_widgets.h"

namespace theme {

AffectionGauge Gauge(SceneObject& parent, const Place& place) {
  // The other measures follow from this height, so `place` needs a fixed one. At 64 the bar is
  // inset by 19.2 above and below, which leaves it 25.6 thick. It starts at 51.2, and the disc,
  // made after it, hides its first 12.8.
  const float side = place.sizeDelta.y;
  SceneObject& gauge = parent.AddChild("Gauge", place);
  const Ref<Image> bar = ProgressBar(gauge, "Track", Place::Fill({side * 0.8f, 0, side * 0.3f, side * 0.3f}));
  SceneObject& disc =
      Panel(gauge, "Heart", Place::At(Anchor::Left, {}, {side, side}), {.color = kDeepSea, .radius = kPill});
  return {Glyph(disc, "heart", Place::Fill(Insets::All(side * 0.19f)), kWhite), bar};
}

GemButton RewardButton(SceneObject& parent, const Place& place) {
  SceneObject& plate = Panel(parent, "Reward", place, {.color = kSand, .radius = kPill});
  const Ref<UiButton> button = MakePressable(plate);
  const Ref<Text> lockedText = Label(plate, "Locked", "", Place::Fill({18, 18, 4, 4}), kCaption);

  const Gradient gold{Color::Hex(0xFFD888), Color::Hex(0xF5AE48)};
  // Fills the plate and is made after the locked caption, so it covers both while it is active.
  // The gem and the amount are its children and vanish with it.
  SceneObject& rewardable = Panel(plate, "Gems", Place::Fill(), {.radius = kPill, .gradient = gold, .shadow = 8});
  AtlasPicture(rewardable, "Gem", "gem", Place::Centered({58, 58}, {-44, 0}));
  button->text = Label(rewardable, "Amount", "", Place::Centered({96, 70}, {42, 0}),
                       Left(Tinted(kButtonText, Color::Hex(0x573510))));
  return {button, rewardable, lockedText};
}

}  // namespace theme
