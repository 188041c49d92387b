// The album's second level: a page of cells for each category.
#pragma once

#include <vector>

#include "data/tables/row_table.h"
#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"
#include "screens/album/album_entry.h"

// It reads its entry's flags anew whenever it is shown.
class GalleryCellView : public Component {
 public:
  void Initialize();
  void SetData(RowRef<Gallery> gallery, int indexID);
  void OnClick();

  Ref<qirn::UIExtension::Button> button;
  Ref<Text> index_text;                          // optional
  std::vector<Ref<SceneObject>> galleryTypeObj;  // by kind of entry
  // An achievement's parts,
  Ref<Image> image;
  Ref<Text> title;
  Ref<SceneObject> lockImg;
  // and a picture's.
  album::ContentInfo contents;

 protected:
  void OnEnable() override;

 private:
  void ShowAchievement();
  void ShowPicture();

  RowRef<Gallery> m_gallery;
};

namespace qirn::ui {

class GalleryUIComponent : public TabUIComponent {
 public:
  void Initialize() override;
  void Show(int galleryIndex);
  void OnComponentDisappears() override { album::CloseWindow(*this); }

  Ref<Image> bg;
  Ref<Text> titleText;
  Template cellPrefab;
  std::vector<Ref<ScrollView>> scrollViews;  // by category
};

}  // namespace qirn::ui
