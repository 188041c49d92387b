// The graph behind the graph view: the records of a node list, and the levels that they fall into.
//
// A node list is a header line and then one line for each node, the root first:
//
//   id | child ids | width,height | offset x,y | L, C or R
//   1  | 2,3       |              |            |
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/graphics/geometry.h"
#include "screens/timeline/graph_configuration.h"

namespace Timeline3 {

struct NodeData {
  explicit NodeData(int id) : index(id) {}

  void SetSize(Vec2 value) { size = value; }
  void SetOffsetPosition(Vec2 value) { offsetPosition = value; }
  void SetAlign(Align value) { align = value; }
  void SetGroupIndex(int value) { groupIndex = value; }
  void SetLinkIndex(int value) { linkIndex = value; }
  void AddParentCount() { ++parentCount; }
  void AddChild(int id) { childIndexList.push_back(id); }
  bool CheckChild(const NodeData& node) const { return std::ranges::count(childIndexList, node.index) > 0; }
  int ChildCount() const { return static_cast<int>(childIndexList.size()); }

  int index;
  int groupIndex = -1;  // its level, from 1; stays -1 when the root does not reach it
  std::vector<int> childIndexList;
  int linkIndex = -1;  // how many links the earlier nodes of its level send out
  int parentCount = 0;
  Vec2 size;
  Vec2 offsetPosition;
  Align align = Align::Left;
};

// The members of one level, as positions in the node list.
using Level = std::vector<size_t>;

// A malformed line is logged and skipped. `unitSize` stands in for a missing width or height.
std::vector<NodeData> ParseNodeList(std::string_view text, Vec2 unitSize);

// Gives each node the depth at which a depth-first walk from the root first meets it, and counts its links. The result
// is in drawing order: the order in which the levels first occur in the list.
std::vector<Level> AssignLevels(std::vector<NodeData>& nodes);

}  // namespace Timeline3
