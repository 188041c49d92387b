/*
 * Builds a graph screen: a viewport that scrolls both ways over a scaled-down graph, and a toolbar
 * whose buttons call the view's alignment methods. The templates for nodes and links are shared
 * between screens, while the node list and the look of the links are chosen per screen. The
 * graph's size is not known while the screen is built, so GraphFrame passes it on to the scroll
 * view before layout.
 */
#include "engine/scene/local.h"
#include "engine/ui/layouts.h"
#include "framework/theme/theme.h"
#include "screens/timeline/timeline_layout.h"
#include "screens/timeline/timeline_view.h"

namespace {

using Timeline3::TimelineView;

// A node 300 wide takes up 300 * 0.45 = 135 on the screen's own scale.
constexpr float kZoom = 0.45f;
constexpr float kToolbarHeight = 130;
constexpr float kRopeWidth = 18;

// The card's 300 by 300 equals the default unit of Timeline3::Configuration; a change to one calls
// for a look at the other.
Timeline3::Node& BuildNode(SceneObject& parent) {
  SceneObject& card = theme::Panel(parent, "Node", Place::Centered({300, 300}),
                                   {.color = theme::kPaper, .radius = 40, .outline = theme::kBrass, .outlineWidth = 6});
  auto& node = card.Add<Timeline3::Node>();
  node.label = theme::Label(card, "Label", "", Place::Fill(Insets::All(8)), theme::Sized(theme::kHeading, 46));
  return node;
}

SceneObject& BuildBar(SceneObject& parent) {
  return parent.AddChild("Piece", Place::Centered({100, 8})).Add<Image>(theme::kSeaGlass).Object();
}

SceneObject& BuildRope(SceneObject& parent) {
  Image& rope = parent.AddChild("Piece", Place::Centered({kRopeWidth, 100})).Add<Image>(kWhite);
  return rope.SetGradient(Gradient{theme::kLantern, theme::kBrass, true}).Object();
}

// A bead that is round on the outside of the bend, and square on the inside: in the `inside` quarter.
SceneObject& BuildJoint(SceneObject& link, Vec2 inside) {
  // 18 * 1.8 = 32.4, so the bead is wider than the rope. Half of that as radius makes it a full
  // circle, and the 16.2 square then fills out one corner.
  constexpr float kSide = kRopeWidth * 1.8f;
  SceneObject& joint =
      theme::Panel(link, "Joint", Place::Centered({kSide, kSide}), {.color = theme::kCoral, .radius = kSide / 2});
  joint.AddChild("Inside", Place::At(inside, {}, {kSide / 2, kSide / 2})).Add<Image>(theme::kCoral);
  joint.SetActive(false);
  return joint;
}

// Pools are kept by template, so every graph screen shares these.
struct GraphTemplates {
  Template node{"GraphNode", BuildNode};
  // The bar's template is made once, in the capture, and shared by the links built here. Made
  // inside the body, it would be a new template, with a pool of its own, for each link.
  Template plainLink{"GraphLink", [bar = Template("GraphBar", BuildBar)](SceneObject& parent) -> Component& {
                       auto& link = parent.AddChild("Link", Place::Centered({})).Add<Timeline3::Link>();
                       link.linePrefab = bar;
                       return link;
                     }};
  Template skinLink{"GraphSkinLink", [rope = Template("GraphRope", BuildRope)](SceneObject& parent) -> Component& {
                      SceneObject& object = parent.AddChild("Link", Place::Centered({}));
                      auto& link = object.Add<Timeline3::SkinLink>();
                      link.linePrefab = rope;
                      link.jointPrefabs = {BuildJoint(object, Anchor::TopLeft), BuildJoint(object, Anchor::TopRight),
                                           BuildJoint(object, Anchor::BottomLeft),
                                           BuildJoint(object, Anchor::BottomRight)};
                      return link;
                    }};
};

// Keeps a scroll view's content as large as the scaled-down graph in it, and its position inside the range.
class GraphFrame : public Component {
 public:
  GraphFrame(ScrollView& scroll, SceneObject& graph) : scroll(scroll), graph(graph) {}

 protected:
  void OnBeforeLayout() override {
    // Size() leaves the scale out, so it is multiplied in: a graph of 2000 by 1000 needs 900 by
    // 450 of content.
    const Vec2 size = graph->Size() * graph->Scale();
    // Without this return the view would jump back to the top at each layout, and the player could
    // not scroll. After a real change the old position may lie outside the new content, hence the
    // reset below.
    if (size == Object().Size()) return;
    Object().SetSize(size);
    scroll->ScrollToTop();
  }

 private:
  Ref<ScrollView> scroll;
  Ref<SceneObject> graph;
};

}  // namespace

Ref<qirn::ui::TimelineUIComponent3> BuildGraphScreen(SceneObject& parent, std::string nodeList, LinkLook look) {
  SceneObject& root = parent.AddChild("GraphScreen");
  root.Add<Image>(theme::kDeepSea);
  ScrollView& scroll =
      ScrollView::AddTo(root.AddChild("Viewport", Place::Fill({.top = kToolbarHeight})), ScrollAxis::Both);
  SceneObject& graph = scroll.Content()->AddChild("Graph", Place::At(Anchor::TopLeft, {}, {}));
  graph.SetScale(kZoom);
  scroll.Content()->Add<GraphFrame>(scroll, graph);

  const GraphTemplates& templates = Local<GraphTemplates>();
  auto& view = graph.Add<TimelineView>();
  view.nodeList = std::move(nodeList);
  view.nodePrefab = templates.node;
  // The view holds one link template, so a screen's links all share one look.
  view.linkPrefab = look == LinkLook::Skinned ? templates.skinLink : templates.plainLink;

  SceneObject& toolbar = root.AddChild("Toolbar", Place::TopStrip(kToolbarHeight));
  toolbar.Add<Image>(theme::kNight);
  toolbar.Add<HorizontalLayout>(StackOptions{.spacing = 12, .align = Anchor::Center});
  // The first entry spells out std::pair so that the list's type can be deduced; the others follow
  // it, and their methods need the same signature. Five buttons of 198 with four gaps of 12 take
  // 1038 in width.
  for (const auto& [name, click] : {std::pair{"Across", &TimelineView::OnClickHorizonAlign},
                                    {"Down", &TimelineView::OnClickVerticalAlign},
                                    {"Top", &TimelineView::OnClickTopAlign},
                                    {"Center", &TimelineView::OnClickCenterAlign},
                                    {"Bottom", &TimelineView::OnClickBottomAlign}}) {
    theme::TextButton(toolbar, name, name, Place::Centered({198, 92}), theme::ButtonKind::Secondary)
        ->onClick.Add(&view, click);
  }

  // Added last, when the view has its node list and templates, and then given the view to work
  // with.
  auto& screen = root.Add<qirn::ui::TimelineUIComponent3>();
  screen.m_Timelineview = view;
  return screen;
}
