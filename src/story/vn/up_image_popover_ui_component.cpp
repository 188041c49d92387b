/*
 * Shows a row's picture in a box that slides in, waits and slides out. Activating with a row
 * starts SlideCor, whose end, or a tap once the box has arrived, leads to End and leaves the row.
 * Activating with an index shows the picture without that timeline.
 */
#include "story/vn/up_image_popover_ui_component.h"

#include "engine/scene/scene_object.h"
#include "story/vn/stage_script.h"

namespace qirn::ui {
namespace {

constexpr float kSlideSeconds = 0.8f;
constexpr float kFrame = 100;

}  // namespace

void UpImagePopoverUIComponent::Activate(const ChatData& data) {
  // Hiding a visible popover first lets OnDisable reset canSkip and stop the old slide.
  SetActive(false);
  rowId = data.num;
  // A missing picture must not hold up the story, so the row is left at once.
  if (!ShowLinePicture(*contentImage, rowId)) return End();
  contentImage->SetNativeSize();
  const Vec2 picture = contentImage->Object().Size();
  // A square around the longer side: 300 by 500 with padding 20 gives 620.
  const float side = std::max(picture.x, picture.y) + boxPadding + kFrame;
  boxImage->Object().SetSize({side, side});
  boxImage->Object().SetLocalPosition(bottomPos);
  SetActive(true);
  StartRoutine(SlideCor(data.delay));
}

void UpImagePopoverUIComponent::Activate(int index, bool /*snapToBottomOnInactive*/) {
  if (!ShowLinePicture(*contentImage, index)) return;
  FitToWidth(*contentImage);
  SetActive(true);
}

Routine UpImagePopoverUIComponent::SlideCor(float stay) {
  tween::Move(boxImage->Object(), centerPos, kSlideSeconds);
  co_await Seconds(kSlideSeconds);
  canSkip = true;
  co_await RealSeconds(stay);
  tween::Move(boxImage->Object(), bottomPos, kSlideSeconds);
  co_await Seconds(kSlideSeconds);
  End();
}

void UpImagePopoverUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  if (canSkip) End();
}

void UpImagePopoverUIComponent::End() {
  stage::LeaveRow(*chatUIComponent, rowId);
  SetActive(false);
}

void UpImagePopoverUIComponent::OnDisable() {
  canSkip = false;
  if (boxImage) tween::Kill(boxImage->Object());
}

}  // namespace qirn::ui
