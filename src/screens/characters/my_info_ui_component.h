// The bag, with its four tabs: keepsakes, items, gifts (beside each lead's affection) and love letters.
#pragma once

#include <vector>

#include "data/tables/row_enums.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"

class ItemUI;
class LoveLetterItemUI;

class MyInfoUIComponent : public qirn::ui::TabUIComponent {
 public:
  void Initialize() override;
  // Opens on the tab in `itemMenuType`.
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  // Closes without the animation.
  void OnBackBtnClick() { SetActive(false); }

  // These two build the cells, once.
  void SetItem();
  void SetLoveLetter();
  // `type` is an `ItemType`.
  void SwitchTab(int type);
  void UpdateUI();
  void CheckAlert();
  // Whether the keepsakes (0) or the items (1) have no cell to show.
  bool CheckLockObj(int id) const;
  void OnLoveLetterRewardBtnClick();

  ItemType itemMenuType = ItemType::Memory;
  int loveLetterId = 0;  // the item key of the selected letter

  Ref<Image> bg;
  Ref<Text> titleText, tipText;

  // The tabs. A button's picture is its `targetGraphic`.
  Ref<qirn::UIExtension::Button> memoryBtn, itemBtn, buffBtn, loveletterBtn;
  Ref<Text> memoryText, itemText, buffText, loveLetterBtnText;
  Ref<SceneObject> memoryAlert, itemAlert, buffAlert, loveLetterAlert;
  Ref<SceneObject> memoryUIObject, itemUIObject, buffUIObject, loveLetterUIObject;
  Sprite selectSprite, unSelectSprite, loveLetterSelectSprite, loveLetterUnSelectSprite;
  Vec2 selectBtnImagePos{0, -25};

  // Keepsakes and items
  Template buyItemPrefab;
  std::vector<Ref<ItemUI>> itemUIs;
  Ref<ScrollView> memoryScrollView, itemScrollView;
  Ref<SceneObject> memoryParent, buyItemParent;
  Ref<SceneObject> memoryLockObj, itemLockObj;
  Ref<Text> noItemText;

  // Gifts. Element k of the affection lists belongs to stat k.
  std::vector<Ref<ItemUI>> buffUi;
  Ref<SceneObject> buffParent;  // takes the gifts that `buffUi` has no cell for
  Ref<Text> likeText;
  std::vector<Ref<Text>> buffCharacterNameText, percentText;
  std::vector<Ref<Image>> buffPercentImage, heartImage;

  // Love letters
  std::vector<Ref<LoveLetterItemUI>> loveletterItemUI;
  Sprite loveLetterBackImage;   // the frame of the selected slot
  Sprite loveLetterBackImage2;  // and of the others
  Ref<ScrollView> loveLetterScrollRect;
  Ref<Text> loveLetterText, loveLetterLockText, notCompleteText;
  Ref<SceneObject> loveLetterLockObj, loveLetterRewardableObj, loveLetterNotCompleteObj;
  Ref<qirn::UIExtension::Button> loveLetterRewardBtn;

 private:
  SceneObject& AlertOf(ItemType tab) const;
  void ShowTabs();
  void ShowAffections();
  void ShowLoveLetter();
  void TakeLoveLetterReward();
};

// Takes the drags that no list of the bag wants.
class MyInfoDragHandler : public Component, public DragHandler {
 public:
  bool OnDragBegin(const Pointer& /*pointer*/) override { return true; }
  void OnDrag(const Pointer& /*pointer*/) override {}
};
