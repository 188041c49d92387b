// One stat as a row: its name, its percentage and a bar.
#pragma once

#include "data/tables/rows.h"
#include "engine/scene/place.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class StatUI : public Component {
 public:
  void SetData(const Stat& row);
  void UpdateUI();

  Ref<Text> nameText;
  Ref<Text> valueText;
  Ref<Image> itemImage;

 private:
  Stat stat;
};

Ref<StatUI> BuildStatRow(SceneObject& parent, const Place& place);
