// The look of the shop, the package notice, the item dialog and the bag's item cell.
#pragma once

#include "engine/scene/scene_object.h"

namespace qirn::ui {
class StoreUIComponent;
}
class ItemInfoUIComponent;
class ItemUI;
class StoreProductPopupNoticeUI;

Ref<qirn::ui::StoreUIComponent> BuildStorePage(SceneObject& parent);
Ref<StoreProductPopupNoticeUI> BuildProductNotice(SceneObject& parent);
Ref<ItemInfoUIComponent> BuildItemDialog(SceneObject& parent);

// One cell serves keepsakes, items and gifts. `SetData` names it after its item, as in "Item34".
inline constexpr Vec2 kItemCellSize{312, 380};
Ref<ItemUI> BuildItemCell(SceneObject& parent);
