// A picture across the screen. After a moment, a tap on it leaves the row.
#pragma once

#include "engine/ui/pointer.h"
#include "story/vn/story_popover.h"

namespace qirn::ui {

class ImagePopoverUIComponent : public StoryPopover, public PointerHandler {
 public:
  using StoryPopover::Activate;
  void Activate(int index, bool snapToBottomOnInactive) override;
  void Inactivate() override { CloseOverList(); }
  void OnPointerClick(const Pointer& pointer) override;
  void StartCanSkipCor();

  Ref<Image> contentImage;
  bool canSkip = false;

 private:
  Routine CanSkipCor();

  int rowId = 0;
};

}  // namespace qirn::ui
