/*
 * Makes the album's category pages and the cells on them. Initialize walks the Gallery table and
 * gives each row that belongs to a page a cell there; Show then opens the window on one page.
 * Cells look up their lock state whenever they are enabled, so a newly unlocked entry appears at
 * the next opening. A tap hands the cell's row to the detail window.
 */
#include "screens/album/gallery_ui_component.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/album/gallery_info_ui.h"

void GalleryCellView::Initialize() {
  AppMain::Ins()->FontManager().ChangeFont(Object());
  Object().SetLocalPosition({});
  Object().SetScale(1);
}

void GalleryCellView::SetData(RowRef<Gallery> gallery, int indexID) {
  m_gallery = std::move(gallery);
  for (int kind = 0; kind < std::ssize(galleryTypeObj); ++kind)
    galleryTypeObj[kind]->SetActive(kind == m_gallery->galleryType);
  if (index_text) index_text->SetText(album::NumberText(indexID));
}

void GalleryCellView::OnClick() { qirn::ui::GameUIComponent::Ins()->galleryInfoUI->Show(m_gallery); }

void GalleryCellView::OnEnable() {
  // Covers a cell that is enabled before SetData has given it a row.
  if (!m_gallery) return;
  switch (album::KindOf(*m_gallery)) {
    case GalleryCellViewType::achievement:
      return ShowAchievement();
    case GalleryCellViewType::history:
    case GalleryCellViewType::animation:
      return ShowPicture();
  }
}

void GalleryCellView::ShowAchievement() {
  const bool unlocked = DataManager::Ins()->GetGalleryState(m_gallery->num);
  image->SetSprite(unlocked ? DataBaseManager::GetAssetSprite(m_gallery->exclusiveThumbnail)
                            : AppMain::Ins()->GetSprite(Define::ACHIVE_LOCK_IMG));
  title->SetText(unlocked ? Lang(m_gallery->titleCode) : album::LockedTitle(*m_gallery, "??"));
  button->SetInteractable(unlocked);
  lockImg->SetActive(!unlocked);
}

void GalleryCellView::ShowPicture() {
  const bool unlocked = contents.ShowLockState(*m_gallery, m_gallery->titleCode);
  // A locked entry needs no thumbnail, as ShowLockState has hidden empty_Image.
  if (unlocked) contents.empty_Image->SetSprite(DataBaseManager::GetAssetSprite(m_gallery->exclusiveThumbnail));
  button->SetInteractable(unlocked);
}

namespace qirn::ui {

void GalleryUIComponent::Initialize() {
  constexpr int kEveryLobby = -1;
  TabUIComponent::Initialize();
  SetActive(false);
  // Each page counts its own entries from 1. An entry that the lobby check below hides still uses
  // up its number, so with the second one hidden the player sees No.01 and then No.03.
  std::vector<int> nextNumber(scrollViews.size(), 1);
  // Takes the table's keys to run from 0 without gaps.
  for (int key = 0; key < Table::Gallery().Count(); ++key) {
    const RowRef<Gallery> entry = Table::Gallery().Find(key);
    // A row without a page is skipped here, because galleryIndex goes on to index both scrollViews
    // and nextNumber unchecked.
    if (entry->galleryIndex < 0 || entry->galleryIndex >= std::ssize(scrollViews)) continue;
    const auto cell = cellPrefab.Instantiate<GalleryCellView>(*scrollViews[entry->galleryIndex]->Content());
    cell->Object().SetName(fmt::format("Entry{}", key));
    cell->Initialize();
    cell->SetData(entry, nextNumber[entry->galleryIndex]++);
    cell->SetActive(entry->lobbyType == kEveryLobby || entry->lobbyType == DataManager::Ins()->userData.lobbyID);
  }
}

void GalleryUIComponent::Show(int galleryIndex) {
  for (int i = 0; i < std::ssize(scrollViews); ++i) scrollViews[i]->SetActive(i == galleryIndex);
  titleText->SetText(Lang(Define::GALLERY_LIST_ID + galleryIndex));
  album::OpenWindow(*this, bg);
  scrollViews.at(galleryIndex)->ScrollToTop();
}

}  // namespace qirn::ui
