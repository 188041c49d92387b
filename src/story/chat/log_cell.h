// The cells of the visual-novel backlog.
#pragma once

#include "data/tables/chat_data.h"
#include "story/chat/chat_cell_view.h"

namespace qirn::UIExtension::ChatUIComponentExtension {

class LogCell : public BubbleCell {};

// A line with its speaker's portrait and name. The portrait and the bubble are placed from the cell's middle, so their
// parent is a point there.
class LogThumbnailCell : public LogCell {
 public:
  static constexpr Vec2 LEFT_VEC{-400, 20}, RIGHT_VEC{400, 20};
  static constexpr Vec2 IMAGE_LEFT_VEC{-200, 0}, IMAGE_RIGHT_VEC{200, 0};
  static constexpr Vec2 vec05 = Anchor::Center, thumbnailLeftVec = Anchor::Left, thumbnailRightVec = Anchor::Right;

  using LogCell::SetData;
  void SetData(int index);
  // Measures a row without showing its speaker.
  float GetHeight(int index) { return FitBubble(index, true); }

  Ref<Image> thumbnailImage;
  Ref<Text> characterNameText;
  Ref<SceneObject> thumbnailRectTransform;  // the portrait with its frame; hidden for a row without a speaker
  Ref<Image> backImage;                     // the bubble
  Sprite systemMessageSprite;
  Sprite talkSprite;

 private:
  void ShowSpeaker(const ChatData& row);
};

}  // namespace qirn::UIExtension::ChatUIComponentExtension
