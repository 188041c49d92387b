// A chat line shown large, under its speaker's portrait.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "story/vn/story_popover.h"

namespace qirn::ui {

// Overrides the form of Activate that takes the snap flag; the using line keeps the base's other
// overloads callable.
class FocusedChatPopoverUIComponent : public StoryPopover {
 public:
  using StoryPopover::Activate;
  void Activate(int index, bool snapToBottomOnInactive) override;
  void Inactivate() override { CloseOverList(); }

  Ref<Image> profileImage;
  Ref<Image> chatBackground;
  Ref<Text> text;
  float imageFixedHeight = 1080;
  float contentPadding = 80;
  float textMaxWidth = 980;
  // The total for both sides, so centred text has 50 around it.
  Vec2 textPadding{100, 100};
};

}  // namespace qirn::ui
