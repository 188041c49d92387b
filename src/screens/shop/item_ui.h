// An item's cell in the bag: its count, its lock and, for a keepsake, the gems that it pays once.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "framework/widgets/button.h"

class ItemUI : public Component {
 public:
  // The values of an item's `itemSubType`.
  static constexpr int kUnsorted = 0, kMemory = 1, kPlainItem = 2, kGift = 3, kLetter = 4;

  void SetData(const Item& value);
  // Opens the item dialog.
  virtual void OnBtnClick();
  virtual void UpdateUI();
  void GetMemoryRewardBtnClick();

  RowRef<Item> item;

  Ref<Text> nameText;
  Ref<Image> itemImage;
  Ref<Image> characterIcon;
  // These three are shown and hidden by their parents.
  Ref<Text> haveText;
  Ref<Text> buffIncreaseText;
  Ref<Image> buffItemImage;
  Ref<SceneObject> memoryLockObj;
  Ref<SceneObject> buffLockObj;
  Ref<qirn::UIExtension::Button> memoryRewardBtn;

 private:
  void ShowKind(int held);
  void TakeMemoryReward();
};
