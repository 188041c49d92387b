// A framed picture that slides up from the bottom, stays for the row's delay, slides away and leaves the row.
#pragma once

#include "data/tables/chat_data.h"
#include "engine/motion/tween.h"
#include "engine/ui/pointer.h"
#include "story/vn/story_popover.h"

namespace qirn::ui {

class UpImagePopoverUIComponent : public StoryPopover, public PointerHandler {
 public:
  static constexpr Vec2 bottomPos{0, -2000};
  static constexpr Vec2 centerPos{0, -600};

  using StoryPopover::Activate;
  void Activate(const ChatData& data);
  // Only shows the picture.
  void Activate(int index, bool snapToBottomOnInactive) override;
  void Inactivate() override { SetActive(false); }
  void OnPointerClick(const Pointer& pointer) override;

  Ref<Image> boxImage;
  Ref<Image> contentImage;
  float boxPadding = 0;
  bool canSkip = false;  // the box has arrived

 protected:
  void OnDisable() override;

 private:
  Routine SlideCor(float stay);
  void End();

  int rowId = 0;
};

}  // namespace qirn::ui
