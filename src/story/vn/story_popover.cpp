/*
 * Gives popovers their link to the story player, their pictures and their ways to close or move
 * on.
 */
#include "story/vn/story_popover.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/stage_script.h"

namespace qirn::ui {

void StoryPopover::Initialize(ChatUIComponent& sender) {
  chatUIComponent = sender;
  SetActive(false);
}

void StoryPopover::CloseOverList() {
  if (!IsActive()) return;
  if (chatUIComponent) chatUIComponent->ResizeScrollRect(SnapToBottomOnInactive);
  SetActive(false);
}

void StoryPopover::ResumeAndLeave(int rowId) {
  // Checked before resuming, so a late call for a row already left doesn't unpause the story.
  if (!stage::IsCurrentRow(rowId)) return;
  chatUIComponent->m_isRunningOn = true;
  chatUIComponent->ContinueToNextIdProc();
}

bool StoryPopover::ShowLinePicture(Image& image, int index) {
  const std::string name = ChatLang(index);
  // Assigned before the check, so a missing picture also clears the previous one. Callers should
  // stop on false, since there is then no sprite to measure.
  image.SetSprite(AppMain::Ins()->GetSprite(name));
  if (!image.GetSprite()) LogError("row {} names the picture \"{}\", which does not exist", index, name);
  return bool(image.GetSprite());
}

void StoryPopover::FitToWidth(Image& image) const {
  const Vec2 room = Object().Size(), picture = image.GetSprite().Size();
  image.Object().SetSize({room.x, picture.y * room.y / picture.x});
}

}  // namespace qirn::ui
