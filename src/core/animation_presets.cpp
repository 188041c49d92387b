/*
 * Plays the opening and closing of windows, popups and layers, and the entrances of panels and
 * lists. Single objects are moved by tweens whose completion runs the caller's callback and tidies
 * up, while panel rows and lists use routines that wait between steps. Fades and window scalings
 * first kill the tween already running on their object, so a reversal midway does not leave two
 * tweens pulling at one value.
 */
#include "core/app_main.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "framework/popups/popup_message.h"
#include "framework/tab_ui_component.h"

namespace {

constexpr float kWindowSeconds = 0.2f;
constexpr float kOpeningScale = 0.5f;
constexpr float kClosedScale = 0.6f;
constexpr float kLayerSeconds = 0.4f;
constexpr float kPanelSeconds = 0.2f;
constexpr float kPanelGapSeconds = 0.05f;
constexpr Vec2 kPanelPunch{0.1f, 0.1f};
constexpr float kScrollEndY = -100;

using Panels = std::vector<Ref<CanvasGroup>>;

// Starts from the far end and not from the present alpha, so a group closed halfway through its
// opening jumps to full before it fades.
Tween FadeFromStart(CanvasGroup& group, bool isOpen, float seconds) {
  tween::Kill(group);
  group.SetAlpha(isOpen ? 0 : 1);
  return tween::Fade(group, isOpen ? 1 : 0, seconds);
}

// Returns the panel's tween.
Tween FadeAndScale(CanvasGroup& group, SceneObject& panel, bool isOpen) {
  // So that no double tap confirms what its first tap only asked for.
  if (isOpen) group.HoldPressesWhileOpening(kWindowSeconds);
  FadeFromStart(group, isOpen, kWindowSeconds);
  tween::Kill(panel);
  // Opening grows from 0.5 to 1; closing shrinks from whatever scale the panel has now to 0.6.
  if (isOpen) panel.SetScale(kOpeningScale);
  return tween::Scale(panel, isOpen ? 1 : kClosedScale, kWindowSeconds);
}

// Fades the panels in one after another, each with the movement that `move` gives its object.
Routine CanvasGroupAnimaionCor(Panels panels, void (*move)(SceneObject&)) {
  std::erase(panels, nullptr);
  for (const Ref<CanvasGroup>& panel : panels) {
    tween::Kill(panel);
    panel->SetAlpha(0);
  }
  for (const Ref<CanvasGroup>& panel : panels) {
    // Checked again although nulls were removed above, since a panel can be destroyed during the
    // waits between steps.
    if (panel) {
      tween::Fade(*panel, 1, kPanelSeconds);
      move(panel->Object());
    }
    // Shorter than a fade, so the panels overlap: four of them start at about 0, 0.05, 0.1 and
    // 0.15 s, and the last is done at about 0.35 s.
    co_await Seconds(kPanelGapSeconds);
  }
}

Routine ScrollViewAnimationCor(Ref<ScrollView> view, float seconds) {
  co_await NextFrame();
  // The content has no height until it is laid out, and the start position below is worked out
  // from that height. The wait also ends when the view is gone.
  co_await Until([view] { return !view || view->Content()->Size().y > 0; });
  if (!view) co_return;
  // Measured from the top of the list; the view's spring takes back the overshoot.
  SceneObject& content = *view->Content();
  const float x = content.AnchoredPosition().x;
  tween::Kill(content);
  // Starts at the list's end: content 1000 high in a view of 400 starts at 600 and then runs to
  // -100, past the top.
  content.SetAnchoredPosition({x, content.Size().y - view->Object().Size().y});
  tween::MoveAnchored(content, {x, kScrollEndY}, seconds);
}

}  // namespace

void AppMain::TabUITweenTest(qirn::ui::TabUIComponent& tab, bool isOpen, Action endCallback) {
  const Tween scaling = FadeAndScale(*tab.canvasGroup, *tab.popupBg, isOpen);
  tab.isCloseFading = !isOpen;
  // A tap on a closing window would start something that outlives it.
  tab.canvasGroup->interactable = isOpen;
  // An opening tab calls back at once, while its tweens still run; a closing one calls back after
  // the scaling ends.
  if (isOpen) return Call(endCallback);
  scaling.OnComplete(tab, [&tab, endCallback = std::move(endCallback)] {
    tab.isCloseFading = false;
    tab.canvasGroup->interactable = true;
    Call(endCallback);
  });
}

void AppMain::PopupTweenTest(qirn::UIExtension::PopupMessage& target, bool isOpen, Action endCallback) {
  FadeAndScale(*target.canvasGroup, *target.backgroundImageRect, isOpen)
      .OnComplete(target, [&target, isOpen, endCallback = std::move(endCallback)] {
        // The popup is already back in the pool when the callback runs, so the callback must not
        // count on it still being shown.
        if (!isOpen) Pool::Recycle(target.Object());
        Call(endCallback);
      });
}

void AppMain::CanvasGroupFadeTest(CanvasGroup& group, bool isOpen, Action endCallback) {
  if (isOpen) group.SetActive(true);
  FadeFromStart(group, isOpen, kLayerSeconds).OnComplete(group, [&group, isOpen, endCallback = std::move(endCallback)] {
    // Guarded so that a callback that fails still lets a faded-out group be switched off.
    Guarded("the end of a fade", [&] { Call(endCallback); });
    if (!isOpen) group.SetActive(false);
  });
}

void AppMain::CanvasGroupAnimationTest(const Panels& canvasGroups) {
  // Done here and not in the routine, which knows nothing of scale; its move then grows each panel
  // from 0 to 1. Nulls are still in this list.
  for (const Ref<CanvasGroup>& panel : canvasGroups) {
    if (panel) panel->Object().SetScale(0);
  }
  StartRoutine(CanvasGroupAnimaionCor(canvasGroups, [](SceneObject& panel) { tween::Scale(panel, 1, kPanelSeconds); }));
}

void AppMain::CanvasGroupAnimationTest2(const Panels& canvasGroups) {
  // A punch that is cut off midway would leave its panel swollen for good, so it is run to its end.
  StartRoutine(CanvasGroupAnimaionCor(canvasGroups, [](SceneObject& panel) {
    tween::Kill(panel, true);
    tween::PunchScale(panel, kPanelPunch, kPanelSeconds);
  }));
}

void AppMain::ScrollViewAnimation(Ref<ScrollView> scrollView, float duration) {
  StartRoutine(ScrollViewAnimationCor(std::move(scrollView), duration));
}

void AppMain::TweenTest(SceneObject& target, Ease ease, float targetScale, float duration) {
  tween::Kill(target);
  tween::Scale(target, targetScale, duration).SetEase(ease);
}

void AppMain::MailImageAnim(SceneObject& mailImage) {
  constexpr float kSeconds = 1, kScale = 5;
  // A running animator could keep writing the values that the tweens change.
  if (const Ref<Animator> animator = mailImage.Get<Animator>()) animator->SetEnabled(false);
  tween::Move(mailImage, {}, kSeconds).OnComplete(mailImage, [&mailImage] {
    tween::Scale(mailImage, kScale, kSeconds);
  });
}
