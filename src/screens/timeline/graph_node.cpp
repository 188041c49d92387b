/*
 * Fills a node's widget from its record and works out the edge points that links attach to. Init
 * comes before SetAnchoredPosition, which uses the record's offset and the object's size.
 */
#include "screens/timeline/graph_node.h"

#include <fmt/core.h>

#include "engine/scene/scene_object.h"

namespace Timeline3 {

void Node::Init(const NodeData& record) {
  data = record;
  label->SetText(fmt::format("Node {} - {}", data.groupIndex, data.index));
  inputLinkIndex = 0;
  // A record without a size leaves the object as large as it is.
  if (data.size.x > 0 || data.size.y > 0) Object().SetSize(data.size);
}

void Node::SetAnchoredPosition(float x, float y) {
  const Vec2 at = anchoredPosition = Vec2{x, y} + data.offsetPosition;
  Object().SetAnchoredPosition(at);
  const Vec2 half = Object().Size() / 2;
  linkPoints = {{{at.x, at.y + half.y}, {at.x + half.x, at.y}, {at.x, at.y - half.y}, {at.x - half.x, at.y}}};
  inputLinkIndex = 0;
}

}  // namespace Timeline3
