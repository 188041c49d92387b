// Fills the label on its object with a built-in text each time it is enabled.
#pragma once

#include "engine/scene/component.h"

class LoadBaseDBStr : public Component {
 public:
  explicit LoadBaseDBStr(int id = 0) : id(id) {}

  int id;

 protected:
  void OnEnable() override;
};
