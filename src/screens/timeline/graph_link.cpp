/*
 * Draws one connection between two placed nodes as a handful of pooled pieces. Init works out
 * where the link starts and ends, puts its own object midway with Span, and then lays either a
 * straight piece or bars that bend in a lane, through virtual drawing methods that SkinLink
 * replaces. Both nodes need their final position first, since Exit and Entry read the points that
 * Node::SetAnchoredPosition stores. Init adds pieces without removing earlier ones, so Release has
 * to come before the same link is initialised again.
 */
#include "screens/timeline/graph_link.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "screens/timeline/graph_node.h"

namespace Timeline3 {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kQuarterTurn = 90;
constexpr float kSkinStartShift = 20;

float AngleOf(Vec2 direction) { return std::atan2(direction.y, direction.x) * kDegreesPerRadian; }

// How far port `port` of `count` lies from the middle of its edge, counted from the top or from the left.
float PortOffset(const Node& node, bool isHorizon, int port, int count) {
  // The ports split the edge evenly and leave a gap at both ends. With an edge of 120 and three
  // ports the step is 30, so port 0 lies at 30 - 60 = -30. The sign is turned for a horizontal
  // flow because y grows upwards and port 0 belongs at the top.
  const float edge = isHorizon ? node.Object().Size().y : node.Object().Size().x;
  const float fromMiddle = edge / static_cast<float>(count + 1) * static_cast<float>(port + 1) - edge / 2;
  return isHorizon ? -fromMiddle : fromMiddle;
}

}  // namespace

void Link::OnCreate() {
  Pool::Prepare(linePrefab, 1);
  SceneObject& sample = Pool::Spawn(linePrefab, Object());
  // The virtual call lets a SkinLink take the width of its upright sprite here, where a Link takes
  // the height.
  _lineThickness = ThicknessOf(sample.Size());
  Pool::Recycle(sample);
}

void Link::Init(const Node& myParent, const Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
                float myLinkOrderMargin, const Configuration& myConfig) {
  _config = myConfig;
  const bool isHorizon = _config.IsHorizon;
  const Vec2 flow = isHorizon ? Vec2{1, 0} : Vec2{0, -1};
  // A positive OffsetPointPos moves both ends inwards, under the nodes.
  const Vec2 start = myParent.Exit(isHorizon) - flow * _config.OffsetPointPos;
  const Vec2 end = myChild.Entry(isHorizon) + flow * _config.OffsetPointPos;
  if (_config.LinkLineType == LinkLineType::Straight)
    return DrawStraight(start, _config.EndPointPosType == EndPointPosType::Center ? myChild.anchoredPosition : end);

  // From here on a point is so far along the flow and so far across it, from the link's centre.
  Span(start, end);
  const auto point = [&](float along, float across) {
    return flow * along + (isHorizon ? Vec2{0, across} : Vec2{across, 0});
  };
  const float length = std::abs(isHorizon ? end.x - start.x : end.y - start.y);
  const float rise = isHorizon ? end.y - start.y : end.x - start.x;
  float parentPort = -rise / 2;
  if (_config.IsParentMuliPort)
    parentPort += PortOffset(myParent, isHorizon, myParentLinkIndex, myParent.data.ChildCount());
  float childPort = rise / 2;
  // The child's inputLinkIndex is read but not advanced, so the caller has to count it up between
  // two links into one child, or both get the same port.
  if (_config.IsChildMuliPort)
    childPort += PortOffset(myChild, isHorizon, myChild.inputLinkIndex, myChild.data.parentCount);

  const bool isOneToOne = myParent.data.ChildCount() == 1 && myChild.data.parentCount == 1;
  if (isOneToOne && rise == 0) return DrawBar(point(0, parentPort), length, isHorizon);

  // With length 200, margin 30 and order index 1, toLane is 60 and lane is -40. The first bar then
  // covers -100 to -40 along the flow and the second -40 to 100, so they meet in the lane.
  const float toLane = static_cast<float>(myLinkOrderIndex + 1) * myLinkOrderMargin;
  const float lane = toLane - length / 2;
  DrawBar(point((toLane - length) / 2, parentPort), toLane, isHorizon);
  DrawBar(point(toLane / 2, childPort), length - toLane, isHorizon);
  DrawBar(point(lane, (parentPort + childPort) / 2), std::abs(childPort - parentPort), !isHorizon);
  if (parentPort != childPort) DrawCorners(point(lane, parentPort), point(lane, childPort));
}

void Link::Release() {
  for (const Ref<SceneObject>& piece : pieces) Pool::Recycle(*piece);
  // The link can come back from its pool, and pieces kept here would then be recycled a second
  // time.
  pieces.clear();
  Pool::Recycle(Object());
}

void Link::Span(Vec2 start, Vec2 end) {
  Object().SetAnchoredPosition((start + end) / 2);
  Object().SetSize({std::abs(end.x - start.x), std::abs(end.y - start.y)});
}

void Link::AddPiece(Vec2 center, Vec2 size, float degrees) {
  SceneObject& piece = Pool::Spawn(linePrefab, Object());
  piece.SetPlace(Place::Centered(size, center));
  piece.SetRotation(degrees);
  pieces.emplace_back(piece);
}

void Link::DrawStraight(Vec2 start, Vec2 end) {
  Span(start, end);
  AddPiece({}, {(end - start).Length(), _lineThickness}, AngleOf(end - start));
}

void Link::DrawBar(Vec2 center, float length, bool isHorizontal) {
  AddPiece(center, isHorizontal ? Vec2{length, _lineThickness} : Vec2{_lineThickness, length}, 0);
}

void SkinLink::Release() {
  // The joints belong to the link and not to a pool. Left visible, they would show up again on a
  // link that is reused without a bend.
  for (const Ref<SceneObject>& joint : jointPrefabs) joint->SetActive(false);
  Link::Release();
}

void SkinLink::DrawStraight(Vec2 start, Vec2 end) {
  start -= _config.IsHorizon ? Vec2{kSkinStartShift, 0} : Vec2{0, kSkinStartShift};
  Span(start, end);
  // The sprite stands upright, so its length goes into the height, and a link that runs straight
  // right, at angle 0, needs a quarter turn to lie flat.
  AddPiece({}, {_lineThickness, (end - start).Length()}, AngleOf(end - start) + kQuarterTurn);
}

void SkinLink::DrawBar(Vec2 center, float length, bool isHorizontal) {
  AddPiece(center, {_lineThickness, length}, isHorizontal ? kQuarterTurn : 0);
}

void SkinLink::DrawCorners(Vec2 atParent, Vec2 atChild) {
  if (_config.IsHorizon) {
    // In a horizontal flow the link reaches the first corner from the left and leaves the second
    // to the right. Going up, that takes left and up (0), then right and down (3).
    const bool goesUp = atParent.y < atChild.y;
    ShowJoint(goesUp ? 0 : 2, atParent);
    ShowJoint(goesUp ? 3 : 1, atChild);
  } else {
    const bool goesRight = atParent.x < atChild.x;
    ShowJoint(goesRight ? 1 : 0, atParent);
    ShowJoint(goesRight ? 2 : 3, atChild);
  }
}

void SkinLink::ShowJoint(size_t joint, Vec2 position) {
  SceneObject& picture = *jointPrefabs.at(joint);
  picture.SetAnchoredPosition(position);
  // The bars are spawned before the corners are drawn and would otherwise cover the picture.
  picture.BringToFront();
  picture.SetActive(true);
}

}  // namespace Timeline3
