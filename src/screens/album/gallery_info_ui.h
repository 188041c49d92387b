// The album's third level: one picture, or one achievement.
#pragma once

#include "data/tables/row_table.h"
#include "engine/ui/scroll_view.h"
#include "screens/album/album_entry.h"
#include "screens/album/picture_view.h"

class GalleryInfoUI : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  void Show(RowRef<Gallery> gallery);
  void OnComponentAppears() override { album::OpenWindow(*this, bg); }
  void OnComponentDisappears() override { album::CloseWindow(*this); }

  // A tap on the picture: plays its clip if it is an animated one, otherwise raises or lowers its description.
  void SwitchContent();
  // True when the description was up and took the back key.
  bool OnDescEscClick();

  // The same window as a side panel.
  void DoInitUIItemPosition();
  void DoShowTween();
  void DoOnClose();

  Ref<Image> bg;
  Ref<Text> titleText;
  Ref<SceneObject> historyObj;
  album::PictureView picture;
  Ref<SceneObject> achievementObj;
  Ref<Image> m_Image;  // optional
  Ref<Text> m_description;
  Ref<ScrollView> m_ScrollRect;

 private:
  void ShowAchievement(const Gallery& entry);

  RowRef<Gallery> m_GalleryData;
};
