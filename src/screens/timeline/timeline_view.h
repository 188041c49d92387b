// Draws a node list as a diagram: the nodes of one level share a column or a row, and the links that leave a level
// cross the gap behind it in separate lanes. The view's rectangle grows to hold it all.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "screens/timeline/graph_link.h"
#include "screens/timeline/graph_node.h"

namespace Timeline3 {

class TimelineView : public Component {
 public:
  // Each call starts afresh.
  void Build(const Configuration& myConfiguration);
  void DoInit();
  // An alignment other than Top, Center or Bottom places no node.
  void DoDrawNode(Align myAlign);

  void OnClickHorizonAlign() { SetFlow(true); }
  void OnClickVerticalAlign() { SetFlow(false); }
  void OnClickTopAlign() { DoDrawNode(config.ViewAlign = Align::Top); }
  void OnClickCenterAlign() { DoDrawNode(config.ViewAlign = Align::Center); }
  void OnClickBottomAlign() { DoDrawNode(config.ViewAlign = Align::Bottom); }

  float DefaultUnitWidth() const { return config.UnitWidth; }
  float DefaultUnitHeight() const { return config.UnitHeight; }
  float UnitMargineWidth() const { return config.UnitMarginWidth; }
  float UnitMargineHeight() const { return config.UnitMarginHeight; }
  Align viewAlign() const { return config.ViewAlign; }
  bool isHorizon() const { return config.IsHorizon; }
  LinkLineType linkLineType() const { return config.LinkLineType; }
  bool isParentMuliPort() const { return config.IsParentMuliPort; }
  bool isChildMuliPort() const { return config.IsChildMuliPort; }

  // None for a node that has not been placed.
  Ref<Node> WidgetOf(int id) const;

  std::string nodeList;  // see node_list.h
  Template nodePrefab;
  Template linkPrefab;

 protected:
  void OnCreate() override;

 private:
  struct Edge;

  void DoLoadNodeData();
  void DoInitNodeData();
  void DoUpdateNodeCanvasSize();
  void SetFlow(bool horizontal);
  void PlaceLevel(size_t ordinal, Align align);
  Node& WidgetFor(const NodeData& record, Align align);
  void ReleaseLinks();
  void DoDrawLink();
  std::vector<Edge> EdgesLeaving(const Level& level) const;
  void DrawEdges(const std::vector<Edge>& edges);
  void DoLink(const Edge& edge, int lane, float spacing);

  Configuration config;
  std::vector<NodeData> nodes;
  std::vector<Level> levels;
  std::unordered_map<int, Ref<Node>> widgets;  // by node id
  std::vector<Ref<ILink>> links;
  Vec2 canvasSize;
};

}  // namespace Timeline3

namespace qirn::ui {

// The graph screen: builds its view when it first runs.
class TimelineUIComponent3 : public Component {
 public:
  Ref<Timeline3::TimelineView> m_Timelineview;

 protected:
  void OnFirstFrame() override;
};

}  // namespace qirn::ui
