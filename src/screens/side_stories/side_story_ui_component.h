// The catalogue of side stories: one card for each row of the SideSetting table, and a filter over them.
#pragma once

#include <vector>

#include "data/save/save_listener.h"
#include "engine/scene/template.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/tab_ui_component.h"

class SideStoryPanel;

class SideStoryUIComponent : public qirn::ui::TabUIComponent, public SaveListener {
 public:
  // Builds the cards.
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  // Grants and announces the stories that have opened. The lobby calls it at every visit.
  void CheckIsOpen();
  void InitSideStoryPanel();
  void SortDropdownChange();
  void OnSideStoryBought(int storyNum) override;

  std::vector<Ref<SideStoryPanel>> sideStoryPanels;  // by row key
  Template sideStoryPrefab;
  Ref<SceneObject> sideStoryPanelParent;
  Ref<Image> bg;
  Ref<Text> titleText;
  Ref<ScrollView> scrollView;
  Ref<Dropdown> sortDropdown;
  Ref<SceneObject> emptyObj;  // shown when the filter lets no card through

 private:
  void UpdateEmptyNote();
};
