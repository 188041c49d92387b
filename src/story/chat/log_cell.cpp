/*
 * Fills a backlog cell from a chat row, as a line with portrait, name and bubble at one side or,
 * for a row without a name code, as a centred bubble. `SetData` chooses padding, visibility and
 * sprite, places the parts and fits the bubble last. Both looks set the same fields, so a cell
 * given another row shows nothing of its old look.
 */
#include "story/chat/log_cell.h"

#include <algorithm>
#include <array>

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/data_base_manager.h"

namespace qirn::UIExtension::ChatUIComponentExtension {
namespace {

// The name codes under which the heroine speaks.
constexpr std::array kOwnNameCodes{1000, 1064, 1071};

// An unknown sender stays on the left even with position 2. For others, position 2 or one of the
// heroine's codes means right.
bool SitsRight(const ChatData& row) {
  return row.nameCode != texts::kUnknownSenderName &&
         (row.position == 2 || std::ranges::count(kOwnNameCodes, row.nameCode) > 0);
}

std::string PortraitName(const ChatData& row) {
  if (row.nameCode == texts::kUnknownSenderName) return "anonymous";
  // The row's own thumbnail wins over the one of its name code.
  const int code = row.thumbnail != 0 ? row.thumbnail : DataBaseManager::GetCharacterThumbnailByNameCode(row.nameCode);
  return code != 0 ? DataBaseManager::GetSourceList(code)->Image : "black_thumbnail_10";
}

void Pin(SceneObject& object, Vec2 anchor, Vec2 position) {
  object.SetPlace(Place::At(anchor, position, object.SizeDelta()));
}

}  // namespace

void LogThumbnailCell::SetData(int index) {
  id = index;
  const RowRef<ChatData> row = GetChatData(index);
  textPadding.x = row->type == NodeType::VnSystemMessage ? 300 : 100;
  const bool hasSpeaker = row->nameCode != 0;
  thumbnailRectTransform->SetActive(hasSpeaker);
  characterNameText->SetActive(hasSpeaker);
  backImage->SetSprite(hasSpeaker ? talkSprite : systemMessageSprite);
  if (hasSpeaker) {
    ShowSpeaker(*row);
  } else {
    Pin(*imageTransform, vec05, {});
  }
  FitBubble(index, true);
}

void LogThumbnailCell::ShowSpeaker(const ChatData& row) {
  characterNameText->SetText(Lang(row.nameCode));
  thumbnailImage->SetSprite(AppMain::Ins()->GetThumbnailSprite(PortraitName(row)));
  const bool right = SitsRight(row);
  const Vec2 side = right ? thumbnailRightVec : thumbnailLeftVec;
  Pin(*thumbnailRectTransform, side, right ? RIGHT_VEC : LEFT_VEC);
  Pin(*imageTransform, side, right ? IMAGE_RIGHT_VEC : IMAGE_LEFT_VEC);
}

}  // namespace qirn::UIExtension::ChatUIComponentExtension
