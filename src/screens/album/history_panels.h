// The album's older pieces, which the game no longer opens: a list row of several pictures, the side panel that shows
// one of them, and a side panel for achievements.
#pragma once

#include <vector>

#include "data/tables/row_table.h"
#include "engine/ui/recycling_list.h"
#include "screens/album/album_entry.h"
#include "screens/album/picture_view.h"

namespace qirn::UIExtension {

class HistoryCellView : public RecyclingCell {
 public:
  using ContentInfo = album::ContentInfo;

  void Initialize();
  // `index` counts entries from the first one of the history page.
  void SetData(int index);
  void ShowContent(int index);

  std::vector<ContentInfo> contents;

 private:
  int id = 0;  // the Gallery key of its first entry
};

class HistoryDescriptionUIComponent : public Component {
 public:
  void Initialize();
  // Ignores a key that has no row.
  void Show(int index);
  void SwitchContent();
  void Close();
  bool OnEscClick();

  Ref<Text> titleText;
  album::PictureView picture;

 private:
  RowRef<Gallery> m_GalleryData;
};

}  // namespace qirn::UIExtension

namespace qirn::ui {

class AchievementInfoUI : public Component {
 public:
  void Initialize();
  void DoInitUIItemPosition();
  void DoShowTween();
  void DoOnClose();
  bool OnEscClick();

  Ref<engine::Button> m_closeBtn;
  Ref<ScrollView> m_ScrollRect;

 protected:
  void OnEnable() override { DoShowTween(); }
};

}  // namespace qirn::ui
