/*
 * Refreshes the album's first level whenever it opens, and leads from a category's card to its
 * page. The window writes the counts and red dots itself, while the cards write their own number
 * and name when they are enabled. A card's id links it to its dot, its name and its page.
 */
#include "screens/album/gallery_list_ui_component.h"

#include "core/app_main.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "screens/album/album_entry.h"
#include "screens/album/gallery_ui_component.h"

using qirn::ui::GameUIComponent;

void GalleryListCellView::OnEnable() {
  if (index_text) index_text->SetText(album::NumberText(id + 1));
  title->SetText(Lang(Define::GALLERY_LIST_ID + id));
}

void GalleryListCellView::OnClick() {
  const GameUIComponent& hub = *GameUIComponent::Ins();
  // Hides the dot at once; CheckAlert decides again from DataManager at the next opening.
  hub.galleryListUIComponent->alertObj.at(id)->SetActive(false);
  hub.galleryUIComponent->Show(id);
}

void GalleryListUIComponent::Initialize() {
  TabUIComponent::Initialize();
  SetActive(false);
  // Has to happen before the window first opens, because OnEnable reads the ids; until then they
  // are 0, which would label a card No.01.
  for (int i = 0; i < std::ssize(galleryListCellViews); ++i) galleryListCellViews[i]->SetData(i);
}

void GalleryListUIComponent::OnComponentAppears() {
  titleText->SetText(Lang(Define::ALBUM));
  album::OpenWindow(*this, bg);

  std::vector<Ref<CanvasGroup>> cells;
  cells.reserve(galleryListCellViews.size());
  for (const Ref<GalleryListCellView>& cell : galleryListCellViews) cells.push_back(cell->canvasGroup);
  AppMain::Ins()->CanvasGroupAnimationTest2(cells);

  CheckAlert();
  for (int i = 0; i < std::ssize(cntText); ++i) cntText[i]->SetText(DataBaseManager::GalleryOpenCntStr(i));
  tipText->SetText(Lang(texts::kAlbumTip));
}

void GalleryListUIComponent::OnComponentDisappears() { album::CloseWindow(*this); }

void GalleryListUIComponent::CheckAlert() {
  for (int i = 0; i < std::ssize(alertObj); ++i) {
    // Counts up from gallery1, so i = 2 asks for gallery1 + 2. The alert types of the categories
    // must stay consecutive and in the same order as the cards.
    alertObj[i]->SetActive(
        DataManager::Ins()->GetAlert(static_cast<AlertType>(static_cast<int>(AlertType::gallery1) + i)));
  }
}
