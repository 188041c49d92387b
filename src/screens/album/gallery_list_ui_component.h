// The album's first level: its five categories, each with its count and red dot.
#pragma once

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

class GalleryListCellView : public Component {
 public:
  void SetData(int index) { id = index; }
  void OnClick();

  Ref<Text> index_text;  // optional
  Ref<Text> title;
  Ref<CanvasGroup> canvasGroup;

 protected:
  void OnEnable() override;

 private:
  int id = 0;
};

class GalleryListUIComponent : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void CheckAlert();

  Ref<Image> bg;
  Ref<Text> titleText;
  Ref<Text> tipText;
  // These three are in the order of the categories.
  std::vector<Ref<GalleryListCellView>> galleryListCellViews;
  std::vector<Ref<Text>> cntText;
  std::vector<Ref<SceneObject>> alertObj;
};
