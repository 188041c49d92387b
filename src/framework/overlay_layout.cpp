/*
 * Builds the layers that lie over both screens and connects each component to the objects it
 * drives. BuildOverlays runs the builders in turn on the same parent, so the order of its calls
 * decides which layer covers which, and moving a call moves a layer. The popup root and the holder
 * of short messages go back to the caller, while the loading overlay is handed on to the effects.
 */
#include "framework/overlay_layout.h"

#include "framework/animation_utility.h"
#include "framework/effects/effect_layout.h"
#include "framework/effects/effect_manager.h"
#include "framework/hub_layout.h"
#include "framework/notification_utility.h"
#include "framework/popups/popup_layout.h"
#include "framework/theme/theme.h"
#include "framework/transitions/fade_in_out_manager.h"
#include "framework/transitions/transition_component.h"

namespace {

FadeInOutControl& StoryOverlay(SceneObject& parent, const std::string& name) {
  SceneObject& overlay = parent.AddChild(name);
  overlay.SetActive(false);
  auto& animator = overlay.Add<Animator>();
  // The clips are found by the overlay's name: "clock" loads "clock_in" and "clock_out".
  animator.AddState(FadeInOutControl::kFadeInState, AnimationClip::Load(name + "_in"));
  animator.AddState(FadeInOutControl::kFadeOutState, AnimationClip::Load(name + "_out"));
  qirn::util::AnimationUtility::ForwardEvents(animator);
  auto& control = overlay.Add<FadeInOutControl>();
  control.m_Animator = animator;
  return control;
}

void BuildStoryOverlays(SceneObject& parent) {
  using Type = FadeInOutManager::FADE_TYPE;
  SceneObject& root = parent.AddChild("StoryOverlays");
  root.Add<FadeInOutManager>().m_fadeInOutArray = {{Type::CLOCK, StoryOverlay(root, "clock")},
                                                   {Type::WAVE, StoryOverlay(root, "wave")}};
}

void BuildToast(SceneObject& parent) {
  auto& toast = AddSafeArea(parent).AddChild("Toast", Place::TopStrip(190)).Add<qirn::util::NotificationUtility>();
  SceneObject& card = theme::Panel(toast.Object(), "Card", Place::Fill({110, 110, 20, 34}),
                                   {.color = theme::kPaper, .radius = 40, .outline = theme::kBrass, .shadow = 14});
  // Only the card is switched off. The toast object, which carries the component, stays active, so
  // it can still be updated while no message shows.
  card.SetActive(false);
  toast.m_BackGround = card.Get<Image>();
  toast.thumbnail =
      theme::Picture(card, "Thumbnail", Place::At(Anchor::Left, {18, 0}, {104, 104}))->SetCornerRadius(26);
  toast.text = theme::Label(card, "Text", "", Place::Fill({150, 30, 8, 8}), theme::Left(theme::kHeading));
  // This label starts at 36 and so runs across the thumbnail's place, whereas the other starts at
  // 150 to clear it. It needs the thumbnail hidden.
  toast.text2 = theme::Label(card, "Message", "", Place::Fill({36, 36, 8, 8}), theme::kBody);
  toast.achievementSprite = "badge_0";
  toast.albumSprite = "menu_album";
}

void BuildTransition(SceneObject& parent) {
  // A preset without a pattern still gets one default slot, so selectedShaders has an entry in all
  // of them.
  const auto preset = [](float seconds, Color color, FadeSlot slot = {}) {
    return qirn::data::TransitionPresetData{.transitionTime = seconds, .fadeColor = color, .selectedShaders = {slot}};
  };
  SceneObject& object = parent.AddChild("Transition");
  auto& transition = object.Add<qirn::util::TransitionComponent>();
  transition.fadePackTransitionComponent = object.Add<ScreenFade>();
  // In the order of the preset ids.
  transition.transitionPresets = {
      preset(1, kBlack),
      preset(1, kWhite),
      preset(0.15f, kWhite),
      preset(1, kBlack, {FadePattern::Iris, {.softness = 0.06f}}),
      preset(1, kBlack, {FadePattern::Blinds, {.count = 12, .angle = -90}}),
      preset(1, kBlack, {FadePattern::Wipe, {.angle = -15, .softness = 0.25f}}),
      preset(1, kBlack, {FadePattern::Dissolve, {.count = 40, .softness = 0.5f}}),
  };
}

}  // namespace

Overlays BuildOverlays(SceneObject& subCanvas) {
  BuildStoryOverlays(subCanvas);
  BuildToast(subCanvas);
  BuildTransition(subCanvas);
  SceneObject& loading = BuildLoadingOverlay(subCanvas);
  // The members of a braced list are initialised in order, so the popup root is added before
  // "Alerts" and lies beneath it.
  const Overlays overlays{.popupRoot = BuildPopups(subCanvas), .popupTr = subCanvas.AddChild("Alerts")};
  BuildEffects(subCanvas).loadingEffectPanel = loading;
  return overlays;
}
