// The widget of one node of the graph view.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "screens/timeline/node_list.h"

namespace Timeline3 {

class Node : public Component {
 public:
  // The order of `linkPoints`.
  enum Side { kTop, kRight, kBottom, kLeft };

  void Init(const NodeData& record);
  // The record's offset is added.
  void SetAnchoredPosition(float x, float y);

  // The middles of the edges at which links leave and arrive.
  Vec2 Exit(bool isHorizon) const { return linkPoints[isHorizon ? kRight : kBottom]; }
  Vec2 Entry(bool isHorizon) const { return linkPoints[isHorizon ? kLeft : kTop]; }

  Ref<Text> label;
  Vec2 anchoredPosition;
  std::array<Vec2, 4> linkPoints;
  int inputLinkIndex = 0;  // links drawn into it since it was last placed
  NodeData data{0};
};

}  // namespace Timeline3
