/*
 * Turns the text of a node list into records and sorts them into levels for drawing. ParseNodeList
 * reads the lines, and AssignLevels then walks the graph from the first record and fills in level,
 * link index and parent count. The lookup by id holds pointers into the caller's vector, so that
 * vector must not grow or move while the levels are assigned.
 */
#include "screens/timeline/node_list.h"

#include <optional>
#include <unordered_map>

#include "core/text_parsing.h"
#include "engine/os/log.h"

namespace Timeline3 {
namespace {

constexpr size_t kFieldCount = 5;

// Zero unless there are exactly two items; none when one of the two is no number.
std::optional<Vec2> ParsePair(std::string_view field) {
  const std::vector<std::string> items = Split(field, ',');
  if (items.size() != 2) return Vec2{};
  const std::optional<float> x = ParseFloat(items[0]);
  const std::optional<float> y = ParseFloat(items[1]);
  return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

std::optional<NodeData> ParseNode(std::string_view line, Vec2 unitSize) {
  const std::vector<std::string> fields = Split(line, '|');
  if (fields.size() < kFieldCount) return std::nullopt;
  const std::optional<int> id = ParseInt(fields[0]);
  const std::optional<Vec2> size = ParsePair(fields[2]);
  const std::optional<Vec2> offset = ParsePair(fields[3]);
  if (!id || !size || !offset) return std::nullopt;

  NodeData node(*id);
  for (const std::string& item : Split(fields[1], ',')) {
    if (Trim(item).empty()) continue;
    const std::optional<int> child = ParseInt(item);
    // One unreadable child id rejects the whole record, while empty items are passed over, so
    // "2,,3" gives the children 2 and 3.
    if (!child) return std::nullopt;
    node.AddChild(*child);
  }
  // Width and height fall back separately: "120,0" keeps the width of 120 and takes the height
  // from unitSize.
  node.SetSize({size->x == 0 ? unitSize.x : size->x, size->y == 0 ? unitSize.y : size->y});
  node.SetOffsetPosition(*offset);
  const std::string_view letter = Trim(fields[4]);
  node.SetAlign(letter == "C" ? Align::Center : letter == "R" ? Align::Right : Align::Left);
  return node;
}

// An id stands for the first record that has it.
using NodesById = std::unordered_map<int, NodeData*>;

// Keeps its own stack, as a story can be deeper than the call stack is.
void WalkFrom(NodeData& root, const NodesById& byId) {
  struct Step {
    const NodeData* node;
    size_t nextChild = 0;
  };
  root.SetGroupIndex(1);
  std::vector<Step> path{{&root}};
  while (!path.empty()) {
    Step& step = path.back();
    if (step.nextChild == step.node->childIndexList.size()) {
      path.pop_back();
      continue;
    }
    const auto child = byId.find(step.node->childIndexList[step.nextChild++]);
    // A level other than -1 means that the node was already met, which also ends cycles. If 1
    // lists 2 and 3, and 2 lists 3, then 3 is met through 2 and gets level 3, not 2.
    if (child == byId.end() || child->second->groupIndex != -1) continue;
    // This can move the path's storage and leave `step` dangling, so nextChild is advanced before
    // it.
    path.push_back({child->second});
    child->second->SetGroupIndex(static_cast<int>(path.size()));
  }
}

}  // namespace

std::vector<NodeData> ParseNodeList(std::string_view text, Vec2 unitSize) {
  const std::vector<std::string> lines = Split(text, '\n');
  std::vector<NodeData> nodes;
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (line.empty()) continue;
    if (std::optional<NodeData> node = ParseNode(line, unitSize)) {
      nodes.push_back(std::move(*node));
    } else {
      LogError("Line {} of the node list is malformed and was skipped: {}", i + 1, line);
    }
  }
  return nodes;
}

std::vector<Level> AssignLevels(std::vector<NodeData>& nodes) {
  if (nodes.empty()) return {};
  NodesById byId(nodes.size());
  for (NodeData& node : nodes) {
    // The walk takes -1 for "not met yet", so results of an earlier call have to go first.
    node.groupIndex = node.linkIndex = -1;
    node.parentCount = 0;
    byId.try_emplace(node.index, &node);
  }
  WalkFrom(nodes.front(), byId);

  struct Tally {
    std::optional<size_t> ordinal;
    int links = 0;
  };
  // Levels start at 1 and cannot exceed the number of nodes, hence the extra slot.
  std::vector<Tally> tallies(nodes.size() + 1);  // by level
  std::vector<Level> levels;
  for (size_t i = 0; i < nodes.size(); ++i) {
    NodeData& node = nodes[i];
    // A later record with a repeated id was not walked itself and takes the level of the first.
    node.SetGroupIndex(byId.at(node.index)->groupIndex);
    if (node.groupIndex == -1) continue;
    Tally& tally = tallies[node.groupIndex];
    if (!tally.ordinal) {
      tally.ordinal = levels.size();
      levels.emplace_back();
    }
    levels[*tally.ordinal].push_back(i);
    // If two nodes of a level have 2 and 3 children, they get the link indexes 0 and 2.
    node.SetLinkIndex(tally.links);
    tally.links += node.ChildCount();
    for (const int id : node.childIndexList) {
      if (const auto child = byId.find(id); child != byId.end()) child->second->AddParentCount();
    }
  }
  return levels;
}

}  // namespace Timeline3
