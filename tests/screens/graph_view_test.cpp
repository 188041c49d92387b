/*
 * Checks the timeline graph from its text list to the finished drawing: reading the lines, giving
 * nodes their levels, placing widgets and routing links. Two tests call the parser directly. The
 * others build the whole screen through Show, then read the positions of widgets and link parts in
 * the view's space, whose origin is its centre. Later builds and button taps act on the same view,
 * which shows what is reused and what is replaced.
 */
#include "engine/scene/scene.h"
#include "screens/timeline/timeline_layout.h"
#include "screens/timeline/timeline_view.h"
#include "tests/support/driver.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Timeline3;
using testing::ElementsAre;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Node 1 leads to 2 and 3, both of these lead to 4, and 4 leads to 5: five nodes on four levels,
// with five links.
constexpr char kDiamond[] = "header\n1|2,3|||\n2|4|||\n3|4|||\n4|5|||\n5||||\n";

class GraphView : public test::EngineTest {
 protected:
  void Show(const std::string& nodeList, LinkLook look = LinkLook::Plain) {
    view = BuildGraphScreen(Scene::Root(), nodeList, look)->m_Timelineview;
    test::StepFrames(2);
  }

  // In drawing order; each new link goes behind the others.
  std::vector<Ref<Link>> Links() const {
    // For kDiamond the order is 1-2, 1-3, 2-4, 3-4, 4-5, which is what the indexes in the tests
    // refer to.
    std::vector<Ref<Link>> links = view->Object().GetAllInChildren<Link>();
    std::ranges::reverse(links);
    return links;
  }

  // The centres of a link's shown parts of that name, in the view's space.
  static std::vector<Vec2> Parts(const Ref<Link>& link, std::string_view name = "Piece") {
    std::vector<Vec2> centers;
    for (const auto& part : link->Object().Children()) {
      // A part is placed relative to its link, so the two positions are added. Rounding lets lanes
      // at thirds of a gap be compared as whole numbers.
      const Vec2 at = link->Object().AnchoredPosition() + part->AnchoredPosition();
      if (part->Name() == name && part->IsActive()) centers.push_back({std::round(at.x), std::round(at.y)});
    }
    return centers;
  }

  Vec2 At(int id) const { return view->WidgetOf(id)->anchoredPosition; }

  Ref<TimelineView> view;
};

TEST_F(GraphView, ReadsTheListAndSkipsMalformedLines) {
  const auto nodes =
      ParseNodeList("header\r\n 1 | 2,,3 | 0,50 | 4,-5 | R \r\n2|||\nx||||\n3|y|||\n4||1,z||\n\n5||7||Q", {30, 20});
  ASSERT_THAT(nodes, SizeIs(2));
  // The four are the line with too few fields and those with an unreadable id, child or size. The
  // blank line is skipped without an error.
  EXPECT_THAT(log.TakeErrors("malformed"), SizeIs(4));
  EXPECT_THAT(nodes[0].childIndexList, ElementsAre(2, 3));
  // A width of 0 takes the default 30, while the height of 50 is kept.
  EXPECT_EQ(nodes[0].size, (Vec2{30, 50}));
  EXPECT_EQ(nodes[0].offsetPosition, (Vec2{4, -5}));
  EXPECT_EQ(nodes[0].align, Align::Right);
  // A lone 7 is no pair, so both defaults apply, and the unknown letter falls back to the left.
  EXPECT_EQ(nodes[1].size, (Vec2{30, 20}));
  EXPECT_EQ(nodes[1].align, Align::Left);
}

TEST_F(GraphView, ALevelIsTheDepthOfTheFirstPathWhateverCyclesAndStraysThereAre) {
  auto nodes = ParseNodeList("header\n1|2,3,99|||\n3|1|||\n2|3|||\n7|3|||", {});
  // Node 3 is first reached by way of 2, so it is on level 2 although 1 also links to it directly.
  // The unknown child 99 is passed over.
  EXPECT_THAT(AssignLevels(nodes), ElementsAre(Level{0}, Level{1}, Level{2}));
  std::vector<std::pair<int, int>> found;
  for (const NodeData& node : nodes) found.emplace_back(node.groupIndex, node.parentCount);
  // Groups count from 1, in the order of the list: 1, 3, 2, 7. Node 7 cannot be reached, so it has
  // no group, and its link to 3 is not among that node's two parents.
  EXPECT_EQ(found, (decltype(found){{1, 1}, {3, 2}, {2, 1}, {-1, 0}}));
}

TEST_F(GraphView, TheButtonsTurnAndAlignTheSameWidgets) {
  Show(kDiamond);
  const Ref<Node> root = view->WidgetOf(1);
  // The label gives the group, counted from 1, and then the node's id.
  EXPECT_EQ(view->WidgetOf(4)->label->GetText(), "Node 3 - 4");
  const struct {
    const char* button;
    Vec2 canvas, root, third;
  } steps[] = {{"Top", {2000, 1000}, {-750, 250}, {-250, -250}},
               {"Center", {2000, 1000}, {-750, 0}, {-250, -250}},
               {"Bottom", {2000, 1000}, {-750, -250}, {-250, -250}},
               {"Down", {1000, 2000}, {250, 750}, {250, 250}},
               {"Top", {1000, 2000}, {-250, 750}, {250, 250}}};
  // Settings carry over from step to step: after Down the alignment is still Bottom, which now
  // puts the root at x 250. Four levels and two rows at 500 apart give the 2000 by 1000 canvas.
  for (const auto& step : steps) {
    test::Tap(step.button);
    EXPECT_EQ(view->Object().Size(), step.canvas) << step.button;
    EXPECT_EQ(At(1), step.root) << step.button;
    EXPECT_EQ(At(3), step.third) << step.button;
    EXPECT_THAT(Links(), SizeIs(5));
  }
  EXPECT_EQ(view->WidgetOf(1), root);
}

TEST_F(GraphView, BentLinksUseTheirOwnPortsAndLanes) {
  Show(kDiamond, LinkLook::Skinned);
  const auto links = Links();
  // Into node 4, whose top edge is at 400: a third and two thirds down, the second one in the farther of two lanes.
  EXPECT_EQ(Parts(links[2])[1].y, 300);
  // Runs from node 3's right edge at x -100 to the lane at 33, then on to node 4's left edge at
  // 100. The upright piece is centred at (-250 + 200) / 2 = -25.
  EXPECT_THAT(Parts(links[3]), ElementsAre(Vec2{-33, -250}, Vec2{67, 200}, Vec2{33, -25}));
  EXPECT_THAT(Parts(links[3], "Joint"), UnorderedElementsAre(Vec2{33, -250}, Vec2{33, 200}));
  // Nodes 4 and 5 are level with each other, so one straight piece is enough.
  EXPECT_THAT(Parts(links[4]), ElementsAre(Vec2{500, 250}));

  // Falling links take the lanes from the farthest on, so that they do not cross.
  view->nodeList = "header\n1|2,3,4|||\n2||||\n3||||\n4||||";
  // A gap of 400 with three links puts the lanes 100 apart, at -100, 0 and 100. The third piece of
  // each link is its upright one.
  view->Build({.UnitMarginWidth = 400});
  std::vector<float> lanes;
  for (const Ref<Link>& link : Links()) lanes.push_back(Parts(link).at(2).x);
  EXPECT_THAT(lanes, ElementsAre(100, 0, -100));
}

TEST_F(GraphView, ASecondBuildStartsAfresh) {
  Show(kDiamond);
  view->Build({.LinkLineType = LinkLineType::Straight});
  // Still 2 and not 4: the parents are counted anew in each build.
  EXPECT_EQ(view->WidgetOf(4)->data.parentCount, 2);
  // Five widgets and five links, with nothing left over from the first build.
  EXPECT_THAT(view->Object().Children(), SizeIs(10));
  EXPECT_THAT(Parts(Links()[1]), ElementsAre((At(1) + At(3)) / 2));
  view->nodeList = "only a header";
  view->Build({});
  EXPECT_THAT(view->Object().Children(), testing::IsEmpty());
}

}  // namespace
