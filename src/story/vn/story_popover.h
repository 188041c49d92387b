// What the story's popovers share: they know the story player, and start hidden.
#pragma once

#include "engine/ui/image.h"
#include "story/chat/popover_ui_component.h"

namespace qirn::ui {

class StoryPopover : public PopoverUIComponent {
 public:
  void Initialize(ChatUIComponent& sender) override;

  Ref<ChatUIComponent> chatUIComponent;

 protected:
  // Hides the popover and lets the chat list take its room again.
  void CloseOverList();
  // Leaves the row even while the story is paused.
  void ResumeAndLeave(int rowId);
  // Gives `image` the sprite that the row's line names. False, and logged, when there is none.
  static bool ShowLinePicture(Image& image, int index);
  // As wide as the popover.
  void FitToWidth(Image& image) const;
};

}  // namespace qirn::ui
