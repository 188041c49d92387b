/*
 * Shows a row's picture and leaves the row on a tap, once a short wait has set canSkip. The tap
 * that leaves clears the flag again, so a quick second tap does nothing.
 */
#include "story/vn/image_popover_ui_component.h"

#include "core/string_table.h"
#include "story/vn/stage_script.h"

namespace qirn::ui {
namespace {

constexpr float kSecondsUntilTap = 0.5f;

}  // namespace

void ImagePopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  rowId = index;
  canSkip = false;
  // Without a picture there is nothing to tap, so the story would stop at a VN row if it were not
  // left here.
  if (!ShowLinePicture(*contentImage, index)) {
    SetActive(false);
    // A chat row is left by its own wait.
    if (IsVnNode(GetChatData(index)->type)) stage::LeaveRow(*chatUIComponent, index);
    return;
  }
  FitToWidth(*contentImage);
  SetActive(true);
  StartCanSkipCor();
}

void ImagePopoverUIComponent::StartCanSkipCor() {
  // A wait still running from an earlier picture would let taps through too soon.
  StopAllRoutines();
  StartRoutine(CanSkipCor());
}

Routine ImagePopoverUIComponent::CanSkipCor() {
  co_await Seconds(kSecondsUntilTap);
  canSkip = true;
}

void ImagePopoverUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  if (std::exchange(canSkip, false)) ResumeAndLeave(rowId);
}

}  // namespace qirn::ui
