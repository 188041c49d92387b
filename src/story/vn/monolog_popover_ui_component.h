// The thought bubbles: a large one in the middle of the screen, and a small one somewhere on the stage.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text.h"
#include "story/vn/story_popover.h"

namespace qirn::ui {

class MonologBubble : public StoryPopover {
 public:
  void Inactivate() override;

  Ref<Image> backgroundImage;
  Ref<Text> text;
  bool animateOnActive = false;
  float animationScaleFactor = 1.05f;

 protected:
  void ShowLine(int index);
  // Starts an endless pulse, empty so far, in place of the last.
  void StartPulse();
  void AddBeat(SceneObject& object, float swellAt, float settleAt);

 private:
  Sequence animationSequence;
};

class MonologPopoverUIComponent : public MonologBubble {
 public:
  using MonologBubble::Activate;
  void Activate(int index) override;

  Ref<Image> thumbnailImage;
  bool resizeElementsOnActive = false;
  Vec2 defaultTextRectSize{700, 400};
  float contentSpace = 100;
  Vec2 contentPadding{100, 100};

 private:
  void ResizeElements();
};

// A tap on the bubble itself does not reach the stage.
class MonologMiniPopoverUIComponent : public MonologBubble, public PointerHandler {
 public:
  using MonologBubble::Activate;
  // Image type 0 is the smaller bubble.
  void Activate(int index, Vec2 pos, int imageType);

  Ref<CanvasGroup> canvasGroup;
  float duration = 0.3f;  // of the fade-in
};

}  // namespace qirn::ui
