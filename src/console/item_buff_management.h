// An entry of the console's list of counts that staff can change.
#pragma once

#include <string>

#include "framework/widgets/button.h"

namespace Management {

struct ItemBuffManagementData {
  std::string name;
  int id = 0;
  bool isItem = true;  // otherwise a buff count
};

class ItemBuffManagementPrefab : public Component {
 public:
  void SetData(const ItemBuffManagementData& data);

  Ref<qirn::UIExtension::Button> button;
  Ref<Text> text;
};

}  // namespace Management
