/*
 * Fills the large chat line and fits its bubble to the words before showing it. The portrait
 * changes only for rows whose first command is Param; other rows keep the one before.
 */
#include "story/vn/focused_chat_popover_ui_component.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_parsing.h"
#include "data/tables/data_base_manager.h"

namespace qirn::ui {

void FocusedChatPopoverUIComponent::Activate(int index, bool snapToBottomOnInactive) {
  SnapToBottomOnInactive = snapToBottomOnInactive;
  if (const RowRef<ChatData> row = GetChatData(index); row->command1 == Command::Param) {
    const RowRef<SourceList> source = DataBaseManager::GetSourceList(ParseInt(row->value1).value_or(0));
    // The sprite goes by the last part of the path: "a/b/c" asks for "c".
    profileImage->SetSprite(AppMain::Ins()->GetSprite(Split(source->Image, '/').back()));
  }
  if (const Sprite& portrait = profileImage->GetSprite())
    profileImage->Object().SetSize({imageFixedHeight * portrait.Size().y / portrait.Size().x, imageFixedHeight});

  text->SetText(ChatLang(index));
  // Only the height follows the words: a text 120 high gives a bubble of 1080 by 220.
  const Vec2 textSize{textMaxWidth, text->Measure(textMaxWidth).y};
  text->Object().SetSize(textSize);
  chatBackground->Object().SetSize(textSize + textPadding);
  SetActive(true);
}

}  // namespace qirn::ui
