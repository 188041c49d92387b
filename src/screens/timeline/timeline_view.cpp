/*
 * Turns the node list's text into placed widgets and the links between them. `DoInit` parses the
 * list, sorts it into levels, sizes the canvas, places the levels and draws the links, in that
 * order, as each step reads members that an earlier one filled. A new alignment starts again from
 * the placing and a new flow from the canvas size; both keep the parsed nodes. Links come last
 * because their lanes depend on where the widgets' ports stand.
 */
#include "screens/timeline/timeline_view.h"

#include <utility>

#include "engine/scene/scene_object.h"

namespace Timeline3 {
namespace {

constexpr int kPoolSize = 10;
constexpr float kAlignLanes = 3;  // Left, Center and Right

// The lanes that the rising, or the falling, links of one level share.
class Lanes {
 public:
  // Splits the gap into `count` + 1 equal parts: three lanes in a gap of 200 lie 50 apart. They
  // are handed out as 0, 1, 2 from the nearest, or as 2, 1, 0 from the farthest.
  Lanes(int count, float gap, bool fromNearest)
      : spacing(gap / static_cast<float>(count + 1)), next(fromNearest ? 0 : count - 1), step(fromNearest ? 1 : -1) {}

  int Take() { return std::exchange(next, next + step); }

  const float spacing;

 private:
  int next;
  const int step;
};

// Three units of 100 with gaps of 20 and margins of 10 take 300 + 40 + 20 = 360. The floor at 0
// keeps a count of 0 from subtracting a gap.
float Extent(size_t count, float unit, float gap, float margin) {
  const auto units = static_cast<float>(count);
  return unit * units + gap * std::max(units - 1, 0.0f) + 2 * margin;
}

}  // namespace

struct TimelineView::Edge {
  Node& parent;
  Node& child;
  int position;  // among the parent's children
  float rise;    // across the flow, from the parent to the child
};

void TimelineView::OnCreate() {
  Pool::Prepare(nodePrefab, kPoolSize);
  Pool::Prepare(linkPrefab, kPoolSize);
}

void TimelineView::Build(const Configuration& myConfiguration) {
  config = myConfiguration;
  DoInit();
}

void TimelineView::DoInit() {
  ReleaseLinks();
  for (const auto& [id, widget] : std::exchange(widgets, {})) Pool::Recycle(widget->Object());
  DoLoadNodeData();
  DoInitNodeData();
  DoDrawNode(config.ViewAlign);
}

void TimelineView::DoLoadNodeData() { nodes = ParseNodeList(nodeList, {config.UnitWidth, config.UnitHeight}); }

void TimelineView::DoInitNodeData() {
  levels = AssignLevels(nodes);
  DoUpdateNodeCanvasSize();
}

void TimelineView::DoUpdateNodeCanvasSize() {
  size_t columns = levels.size();
  size_t rows = 0;
  for (const Level& level : levels) rows = std::max(rows, level.size());
  // Counted for a flow to the right, and swapped for one downwards: three levels of at most four
  // nodes make 3 by 4 units, or 4 by 3.
  if (!config.IsHorizon) std::swap(columns, rows);
  canvasSize = {Extent(columns, config.UnitWidth, config.UnitMarginWidth, config.CanvasMarginWidth),
                Extent(rows, config.UnitHeight, config.UnitMarginHeight, config.CanvasMarginHeight)};
  Object().SetSize(canvasSize);
}

void TimelineView::SetFlow(bool horizontal) {
  config.IsHorizon = horizontal;
  // The levels stay as they are, but `PlaceLevel` measures from the canvas, so its size has to
  // change first.
  DoUpdateNodeCanvasSize();
  DoDrawNode(config.ViewAlign);
}

void TimelineView::DoDrawNode(Align myAlign) {
  if (myAlign == Align::Top || myAlign == Align::Center || myAlign == Align::Bottom) {
    for (size_t ordinal = 0; ordinal < levels.size(); ++ordinal) PlaceLevel(ordinal, myAlign);
  }
  DoDrawLink();
}

void TimelineView::PlaceLevel(size_t ordinal, Align align) {
  const Level& level = levels[ordinal];
  const Vec2 unit{config.UnitWidth, config.UnitHeight};
  const Vec2 inner = canvasSize - Vec2{config.CanvasMarginWidth, config.CanvasMarginHeight} * 2;
  const Vec2 stride = unit + Vec2{config.UnitMarginWidth, config.UnitMarginHeight};
  const Vec2 along = config.IsHorizon ? Vec2{1, 0} : Vec2{0, -1};
  const Vec2 across = config.IsHorizon ? Vec2{0, -1} : Vec2{1, 0};

  const Vec2 topLeft = (inner - unit) * Vec2{-0.5f, 0.5f};
  // The room that a level leaves across the flow. With units of 100, gaps of 200 and 700 inside
  // the margins, a level of one node leaves 600 and starts 300 further on when centred, while a
  // level of three leaves 0.
  const Vec2 unused = inner - unit - stride * static_cast<float>(level.size() - 1);
  const float share = align == Align::Top ? 0 : align == Align::Center ? 0.5f : 1;
  Vec2 at = topLeft + along * stride * static_cast<float>(ordinal) + across * unused * share;
  for (const size_t member : level) {
    const NodeData& record = nodes[member];
    if (align == Align::Top && config.EnableNodeAlign)
      at += across * inner / kAlignLanes * static_cast<float>(record.align);
    WidgetFor(record, align).SetAnchoredPosition(at.x, at.y);
    at += across * stride;
  }
}

Node& TimelineView::WidgetFor(const NodeData& record, Align align) {
  Ref<Node>& widget = widgets[record.index];
  const bool isNew = !widget;
  if (isNew)
    widget = align == Align::Top ? Pool::Spawn<Node>(nodePrefab, Object()) : nodePrefab.Instantiate<Node>(Object());
  if (isNew || align == Align::Top) widget->Init(record);
  return *widget;
}

Ref<Node> TimelineView::WidgetOf(int id) const {
  const auto found = widgets.find(id);
  return found == widgets.end() ? nullptr : found->second;
}

void TimelineView::ReleaseLinks() {
  for (const Ref<ILink>& link : std::exchange(links, {})) link->Release();
}

void TimelineView::DoDrawLink() {
  ReleaseLinks();
  // `DoLink` counts these up as it goes, so a redraw has to begin at 0.
  for (const auto& [id, widget] : widgets) widget->inputLinkIndex = 0;
  for (const Level& level : levels) DrawEdges(EdgesLeaving(level));
}

std::vector<TimelineView::Edge> TimelineView::EdgesLeaving(const Level& level) const {
  std::vector<Edge> edges;
  for (const size_t member : level) {
    const NodeData& record = nodes[member];
    const Ref<Node> parent = WidgetOf(record.index);
    for (int position = 0; parent && position < record.ChildCount(); ++position) {
      const Ref<Node> child = WidgetOf(record.childIndexList[position]);
      // A child without a widget gets no link, but `position` still counts it, so its siblings
      // keep their places.
      if (!child) continue;
      const Vec2 way = child->Entry(config.IsHorizon) - parent->Exit(config.IsHorizon);
      edges.push_back({*parent, *child, position, config.IsHorizon ? way.y : way.x});
    }
  }
  return edges;
}

// Links that turn back towards the level's first node (up, or left) take the lanes from the nearest on, and those that
// turn onwards from the farthest on, so that neither kind crosses itself.
void TimelineView::DrawEdges(const std::vector<Edge>& edges) {
  const auto turnOf = [this](const Edge& edge) { return config.IsHorizon ? -edge.rise : edge.rise; };
  int backCount = 0;
  int onwardCount = 0;
  for (const Edge& edge : edges) {
    backCount += turnOf(edge) < 0;
    onwardCount += turnOf(edge) > 0;
  }
  // A level link still bends between its two ports, so it needs a lane too.
  for (const Edge& edge : edges) {
    // If all the links run level, none needs a lane. Otherwise the level ones are counted now,
    // because the spacing is fixed once `Lanes` is made. In a flow to the right, a lone parent
    // with one child above it, one level and one below ends with two back lanes and one onward, so
    // a gap of 200 gives spacings of about 67 and 100.
    if (turnOf(edge) != 0 || backCount + onwardCount == 0) continue;
    ++(edge.position == 0 && onwardCount > 0 ? onwardCount : backCount);
  }

  const float gap = config.IsHorizon ? config.UnitMarginWidth : config.UnitMarginHeight;
  Lanes back(backCount, gap, true);
  Lanes onward(onwardCount, gap, false);
  const auto lanesOfLevelLink = [&](const Edge& edge) -> Lanes* {
    if (edge.parent.data.ChildCount() >= 2) return edge.position == 0 ? &onward : &back;
    // An only child's link joins the rising ones if it can.
    if (backCount >= 2 && (config.IsHorizon || onwardCount < 2)) return &back;
    return onwardCount >= 2 ? &onward : nullptr;
  };

  // A level link that gets no lanes borrows the spacing of the last one that did, or 0 before
  // there is one.
  float levelSpacing = 0;
  for (const Edge& edge : edges) {
    const float turn = turnOf(edge);
    Lanes* lanes = turn < 0 ? &back : turn > 0 ? &onward : lanesOfLevelLink(edge);
    if (turn == 0 && lanes) levelSpacing = lanes->spacing;
    DoLink(edge, lanes ? lanes->Take() : 0, lanes ? lanes->spacing : levelSpacing);
  }
}

void TimelineView::DoLink(const Edge& edge, int lane, float spacing) {
  if (!config.IsParentMuliPort && !config.IsChildMuliPort) {
    lane = 0;
    spacing = (config.IsHorizon ? config.UnitMarginHeight : config.UnitMarginWidth) / 2;
  }
  SceneObject& object = Pool::Spawn(linkPrefab, Object());
  object.SendToBack();
  links.push_back(object.Get<ILink>());
  links.back()->Init(edge.parent, edge.child, edge.position, lane, spacing, config);
  // Counted after `Init`, which thus finds the number of links already drawn into this child, 0
  // for the first.
  ++edge.child.inputLinkIndex;
}

}  // namespace Timeline3

void qirn::ui::TimelineUIComponent3::OnFirstFrame() {
  if (!m_Timelineview) return;
  // Settings not named here keep the defaults of `Configuration`. `nodeList` has to be filled by
  // now, since `Build` parses it at once.
  m_Timelineview->Build(
      {.UnitMarginWidth = 200, .UnitMarginHeight = 200, .CanvasMarginWidth = 100, .CanvasMarginHeight = 100});
}
