// The ticket price on one option of a choice.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"

class SelectCellCost : public Component {
 public:
  // Ignores the price of any other option. A free option has no badge.
  void SetData(int option, int cost);

  Ref<Image> m_ticketImg;
  Ref<Text> m_text;
  int m_Value = 0;  // the option that this badge belongs to

 protected:
  void OnCreate() override { FindParts(); }

 private:
  void FindParts();
};
