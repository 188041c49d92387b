/*
 * Fills the recycled cells from script rows and works out the height each one needs. Bubbles are
 * fitted to their text by FitBubble, while picture cells go through ImageCell::SetData, which gets
 * the path from the virtual SpriteName and then sizes the sprite it finds. The height goes back
 * through the reference argument into the history entry. The same SetData also runs on cells under
 * an inactive parent, where a new entry is measured before it joins the list, so filling a cell
 * must not rely on it being visible.
 */
#include "story/chat/chat_cell_view.h"

#include "core/app_main.h"
#include "core/format.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/animation_utility.h"
#include "framework/sound_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/script_text.h"

namespace qirn::UIExtension::ChatUIComponentExtension {

void ChatCellView::Initialize(ui::ChatUIComponent& owner) { component = owner; }

void ChatCellView::SetData(int index, float& height) {
  id = index;
  height = 0;
}

float BubbleCell::FitBubble(int index, bool fitCentered) {
  std::string line = script::WithLineBreaks(ChatLang(index));
  if (m_nbsp) line = script::WithNoBreakSpaces(std::move(line));
  Vec2 size = script::FitText(*text, line, maxWidth) + textPadding;
  // A non-zero position ignores fitCentered: the bubble takes the fitted width, or 0 when
  // adjustImageRectWidth is off.
  if (GetChatData(index)->position != 0) {
    if (!adjustImageRectWidth) size.x = 0;
  } else if (!adjustImageRectWidth || !fitCentered) {
    size.x = imageTransform->SizeDelta().x;
  }
  imageTransform->SetSizeDelta(size);
  return size.y + contentPaddingHeight;
}

void NormalDialogCell::SetData(int index, float& height) {
  id = index;
  height = FitBubble(index, false);
}

std::string ImageCell::SpriteName(int index) const { return ChatLang(index); }

void ImageCell::SetData(int index, float& height) {
  id = index;
  m_filePath = SpriteName(index);
  button->targetGraphic.As<Image>()->SetSprite(AppMain::Ins()->GetSprite(m_filePath));
  CalcHeight(index, height);
}

void ImageCell::CalcHeight(int /*index*/, float& height) {
  // Stands in when there is no sprite, and keeps the scaling below from dividing by a height of 0.
  constexpr Vec2 kWithoutPicture{100, 100};
  const Vec2 native = button->targetGraphic.As<Image>()->GetSprite().Size();
  Vec2 size = kWithoutPicture;
  // Only the longer side is matched to its limit, and small pictures are enlarged too. With
  // imageMaxWidth 400, an 800 by 400 sprite is halved to 400 by 200. A square counts as tall and
  // uses imageMaxHeight.
  if (native.y > 0) size = native * (native.x > native.y ? imageMaxWidth / native.x : imageMaxHeight / native.y);
  button->Object().SetSize(size);
  height = size.y + contentPaddingHeight;
}

// Here the row's line is only the part that goes into the path pattern for its type, whereas
// ImageCell takes the line as the whole path. An Artifact row with the line "x" gives
// "Artifacts/x".
std::string SpaceCell::SpriteName(int index) const {
  const NodeType type = GetChatData(index)->type;
  const std::string path = type == NodeType::AchievementImg ? AchievemnetPath()
                           : type == NodeType::Artifact     ? ArtifactPath()
                                                            : ImagePath();
  return Format(path, ChatLang(index));
}

void AnimationCell::Initialize(ui::ChatUIComponent& owner) {
  ImageCell::Initialize(owner);
  util::AnimationUtility::GetAnimatorOverrideController(*animator);
}

void AnimationCell::PlayAnimation(const std::string& /*animationKey*/) {
  // A cell that SetData has not filled yet still has id 0 and so has no clip to play.
  if (id == 0) return;
  util::AnimationUtility::GetAnimatorOverrideController(*animator);
  util::AnimationUtility::LoadClip(*animator, *this, ChatLang(id),
                                   Tie(this, [this] { animator->SetTrigger(Animator::kSlotTrigger); }));
}

void AnimationCell::PlayEffectSound(const std::string& fileName) { media::SoundManager::EFM_Play(fileName); }

void ThumbnailCell::Initialize(ui::ChatUIComponent& owner) {
  ChatCellView::Initialize(owner);
  thumbnailImage->SetSprite({});
}

// Both are always replaced: what a recycled cell still shows is another speaker's.
void ThumbnailCell::SetData(int index, float& height) {
  id = index;
  const RowRef<ChatData> row = GetChatData(index);
  thumbnailImage->SetSprite(row->thumbnail != 0 ? DataBaseManager::GetAssetSprite(row->thumbnail) : Sprite());
  text->SetText(row->nameCode != 0 ? Lang(row->nameCode) : "");
  height = Height;
}

}  // namespace qirn::UIExtension::ChatUIComponentExtension
