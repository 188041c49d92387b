// The cells of the chat list and of the backlog. A cell is recycled, so `SetData` fills all of it from a script row
// and reports the height that it then needs.
#pragma once

#include <functional>
#include <string>

#include "engine/motion/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "framework/animation_component.h"
#include "framework/widgets/button.h"

namespace qirn::ui {
class ChatUIComponent;
}

namespace qirn::UIExtension::ChatUIComponentExtension {

// As it stands, the blank cell.
class ChatCellView : public RecyclingCell {
 public:
  // A cell that is shown outside the story, as in the play history, needs no player.
  virtual void Initialize(ui::ChatUIComponent& owner);
  virtual void SetData(int index, float& height);
  virtual void OnVisibilityChanged() {}

  int id = 0;
  Ref<ui::ChatUIComponent> component;
};

// A line in a bubble that fits it.
class BubbleCell : public ChatCellView {
 public:
  float maxWidth = 0;  // of the text
  Vec2 textPadding;
  float contentPaddingHeight = 0;
  bool adjustImageRectWidth = true;
  Ref<SceneObject> imageTransform;  // the bubble
  Ref<Text> text;                   // anchored at one point
  bool m_nbsp = false;

 protected:
  // Gives the cell's height. A centred bubble keeps its width unless `fitCentered`.
  float FitBubble(int index, bool fitCentered);
};

class NormalDialogCell : public BubbleCell {
 public:
  void SetData(int index, float& height) override;
};

// The picture that the row's line names.
class ImageCell : public ChatCellView {
 public:
  void SetData(int index, float& height) override;
  // Sizes the picture that is shown.
  void CalcHeight(int index, float& height);
  virtual std::string ImagePath() const { return "Images/{0}"; }
  virtual std::string ArtifactPath() const { return "Artifacts/{0}"; }
  virtual std::string AchievemnetPath() const { return "Achievement/{0}"; }

  float imageMaxHeight = 0;
  float imageMaxWidth = 0;
  float contentPaddingHeight = 0;
  Ref<Button> button;  // its target graphic is the picture
  std::string m_filePath;

 protected:
  virtual std::string SpriteName(int index) const;
};

// A picture that sets two stretches of the chat apart.
class SpaceCell : public ImageCell {
 protected:
  std::string SpriteName(int index) const override;
};

class AnimationCell : public ImageCell, public ui::IAnimationComponent {
 public:
  void Initialize(ui::ChatUIComponent& owner) override;
  std::string ImagePath() const override { return "Images/Animations/{0}/{0}_000"; }
  // Plays the clip that the row's line names.
  void PlayAnimation(const std::string& animationKey) override;
  void PlayEffectSound(const std::string& fileName) override;
  void OnAnimationEnd() override {}

  Ref<Animator> animator;
};

// The speaker's portrait and name, above a run of their messages.
class ThumbnailCell : public ChatCellView {
 public:
  static constexpr float Height = 100;

  void Initialize(ui::ChatUIComponent& owner) override;
  void SetData(int index, float& height) override;

  Ref<Image> thumbnailImage;
  Ref<Text> text;
};

}  // namespace qirn::UIExtension::ChatUIComponentExtension
