/*
 * Shows one album entry in full, either as a picture with a clip or description, or as an
 * achievement with its badge. Show opens the window, picks the half to display and keeps a
 * picture's row. SwitchContent reads that row when the picture is tapped, so it needs a picture to
 * have been shown first.
 */
#include "screens/album/gallery_info_ui.h"

#include "core/define.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/sound_manager.h"
#include "framework/widgets/side_panel.h"

void GalleryInfoUI::Initialize() {
  TabUIComponent::Initialize();
  SetActive(false);
  picture.Initialize();
}

void GalleryInfoUI::Show(RowRef<Gallery> gallery) {
  OnComponentAppears();
  titleText->SetText(Lang(gallery->titleCode));
  const GalleryCellViewType kind = album::KindOf(*gallery);
  const bool isPicture = kind == GalleryCellViewType::history || kind == GalleryCellViewType::animation;
  if (!isPicture && kind != GalleryCellViewType::achievement) return;

  achievementObj->SetActive(!isPicture);
  historyObj->SetActive(isPicture);
  if (!isPicture) return ShowAchievement(*gallery);
  picture.Show(*gallery, kind == GalleryCellViewType::animation);
  // Moved last, as the calls above still read the row. An achievement returns earlier without
  // storing its own, since the tap that needs it belongs to the hidden picture.
  m_GalleryData = std::move(gallery);
}

void GalleryInfoUI::ShowAchievement(const Gallery& entry) {
  if (m_Image) {
    // A code of 0 is not looked up at all. Like a source without an image, it hides the picture,
    // so an earlier entry's sprite does not stay up.
    const bool hasPicture = entry.imageCode != 0 && !DataBaseManager::GetSourceList(entry.imageCode)->Image.empty();
    if (hasPicture) m_Image->SetSprite(DataBaseManager::GetAssetSprite(entry.imageCode));
    m_Image->SetActive(hasPicture);
  }
  m_description->SetText(Lang(entry.titleCode) + "\n\n");
  achievementObj->UpdateLayout();
}

void GalleryInfoUI::SwitchContent() {
  if (album::KindOf(*m_GalleryData) == GalleryCellViewType::animation)
    return picture.PlayClip(m_GalleryData->animation);
  picture.ToggleDescription();
  qirn::media::SoundManager::EFM_Play(Define::SELECT_CLICK_EFM);
}

bool GalleryInfoUI::OnDescEscClick() {
  // An overlay left up in a window that was closed by its button must not swallow the key.
  if (!picture.popoverImage->IsActiveInScene()) return false;
  picture.ToggleDescription();
  return true;
}

void GalleryInfoUI::DoInitUIItemPosition() {
  m_ScrollRect->ScrollToTop();
  side_panel::Park(Object());
}

void GalleryInfoUI::DoShowTween() { side_panel::SlideIn(Object()); }

void GalleryInfoUI::DoOnClose() {
  // Stopped first, so that the clip does not play on while the panel leaves.
  picture.StopClip();
  side_panel::SlideOut(Object());
}
