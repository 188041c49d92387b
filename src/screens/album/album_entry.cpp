/*
 * Keeps the album's windows and cells alike in how they show locked entries, number them, scale
 * pictures, and come and go. Lock and hint states are read from DataManager at each call, so
 * nothing here notices a later change. A cell has to ask again for that.
 */
#include "screens/album/album_entry.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"

namespace album {

bool ContentInfo::ShowLockState(const Gallery& entry, int titleId) const {
  const bool unlocked = DataManager::Ins()->GetGalleryState(entry.num);
  button->SetActive(true);
  button->text->SetText(unlocked ? Lang(titleId) : LockedTitle(entry, "???"));
  empty_Image->SetActive(unlocked);
  lock_Image->SetActive(!unlocked);
  image->SetSprite(unlocked ? Sprite() : AppMain::Ins()->GetSprite(Define::ARTIFACTS_LOCK_IMG));
  return unlocked;
}

std::string NumberText(int number) { return Format("No.{0:D2}", number); }

std::string LockedTitle(const Gallery& entry, std::string_view unknown) {
  return DataManager::Ins()->GetGalleryHintState(entry.num) ? Lang(entry.hintCode) : std::string(unknown);
}

Vec2 ResizeImage(Vec2 originalSize, float targetSize, float myRatio) {
  const float shorter = std::min(originalSize.x, originalSize.y);
  // A size of 200 by 100 with a target of 50 and a ratio of 1 is multiplied by 0.5 and gives 100
  // by 50; a zero side gives a zero size instead of a division by zero.
  return shorter > 0 ? originalSize * (targetSize / shorter * myRatio) : Vec2{};
}

void OpenWindow(qirn::ui::TabUIComponent& window, const Ref<Image>& bg) {
  // Activated first: that is when the background finds its sprite.
  window.SetActive(true);
  qirn::ui::GameUIComponent::Ins()->SetSize(bg);
  AppMain::Ins()->TabUITweenTest(window, true);
}

void CloseWindow(qirn::ui::TabUIComponent& window) {
  // The tween gets the deactivation as its callback, because a window switched off here could not
  // be seen leaving.
  AppMain::Ins()->TabUITweenTest(window, false, Tie(&window, &Component::SetActive, false));
}

}  // namespace album
