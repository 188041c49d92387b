/*
 * Fills a list row with consecutive Gallery entries and shows a tapped one in a side panel. A row
 * keeps only the key of its first entry, and a tap adds the picture's place in `contents` to reach
 * the same entry again. The panel holds on to the entry it opened, whose kind decides whether
 * switching plays a clip or toggles the description. The achievement panel has nothing in common
 * with these but the side-panel slides.
 */
#include "screens/album/history_panels.h"

#include "core/app_main.h"
#include "core/setting.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/sound_manager.h"
#include "framework/widgets/side_panel.h"

namespace qirn::UIExtension {

void HistoryCellView::Initialize() { AppMain::Ins()->FontManager().ChangeFont(Object()); }

void HistoryCellView::SetData(int index) {
  constexpr float kZoom = 1.2f;
  // If the page began at key 200, index 6 would give this row the id 206, and its pictures the
  // keys 206, 207 and so on.
  id = index + Settings().ToInt(CoreSystem::Setting::HISTORY_BEGIN_INDEX);
  for (int key = id; const ContentInfo& content : contents) {
    const RowRef<Gallery> entry = DataBaseManager::GetGallery(key++);
    content.button->SetActive(bool(entry));
    // The key has already moved on, so a gap hides one button and leaves the others at `id` plus
    // their place, as ShowContent expects.
    if (!entry) continue;
    const bool unlocked = content.ShowLockState(*entry, entry->num);
    content.button->SetInteractable(unlocked);
    if (unlocked) content.image->SetSprite(DataBaseManager::GetAssetSprite(entry->imageCode));
    const float width = content.button->Object().Size().x;
    // The size is worked out from the sprite, so an unlocked entry's own picture has to be set
    // before this.
    content.image->Object().SetSize(album::ResizeImage(content.image->GetSprite().Size(), width, unlocked ? kZoom : 1));
  }
}

void HistoryCellView::ShowContent(int index) {
  media::SoundManager::Click();
  ui::GameUIComponent::Ins()->historyDescriptionUIComponent->Show(id + index);
}

void HistoryDescriptionUIComponent::Initialize() {
  SetActive(false);
  picture.Initialize();
}

void HistoryDescriptionUIComponent::Show(int index) {
  const RowRef<Gallery> entry = DataBaseManager::GetGallery(index);
  if (!entry) return;
  m_GalleryData = entry;
  // In the tables that this panel was made for, an entry's title has the entry's key as its text id.
  titleText->SetText(Lang(index));
  picture.Show(*entry, album::KindOf(*entry) == GalleryCellViewType::history);
  side_panel::Open(Object());
}

void HistoryDescriptionUIComponent::SwitchContent() {
  // Needs an earlier Show that found its row, since nothing else sets `m_GalleryData`.
  if (album::KindOf(*m_GalleryData) == GalleryCellViewType::history) return picture.PlayClip(m_GalleryData->animation);
  picture.ToggleDescription();
}

void HistoryDescriptionUIComponent::Close() {
  media::SoundManager::Click();
  picture.StopClip();
  side_panel::SlideOut(Object());
}

bool HistoryDescriptionUIComponent::OnEscClick() {
  if (!IsActive()) return false;
  Close();
  return true;
}

}  // namespace qirn::UIExtension

namespace qirn::ui {

void AchievementInfoUI::Initialize() {
  SetActive(false);
  m_closeBtn->onClick.Add(this, &AchievementInfoUI::DoOnClose);
}

void AchievementInfoUI::DoInitUIItemPosition() {
  m_ScrollRect->ScrollToTop();
  side_panel::Park(Object());
}

void AchievementInfoUI::DoShowTween() { side_panel::SlideIn(Object()); }
void AchievementInfoUI::DoOnClose() { side_panel::SlideOut(Object()); }

bool AchievementInfoUI::OnEscClick() {
  if (!IsActive()) return false;
  DoOnClose();
  return true;
}

}  // namespace qirn::ui
