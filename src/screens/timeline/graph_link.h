// The lines of the graph view. A bent one has three pieces: out of the parent, across the flow in a lane of its own,
// and into the child.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "screens/timeline/graph_configuration.h"

namespace Timeline3 {

class Node;

class ILink {
 public:
  virtual ~ILink() = default;
  // `myParentLinkIndex` is the child's position among the parent's children; the other two numbers are the lane and the
  // distance between lanes.
  virtual void Init(const Node& myParent, const Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
                    float myLinkOrderMargin, const Configuration& myConfig) = 0;
  // Gives the pieces, and then the link, back to their pools.
  virtual void Release() = 0;
};

// Drawn with plain bars; its piece template is a horizontal one.
class Link : public Component, public ILink {
 public:
  void Init(const Node& myParent, const Node& myChild, int myParentLinkIndex, int myLinkOrderIndex,
            float myLinkOrderMargin, const Configuration& myConfig) override;
  void Release() override;

  Template linePrefab;

 protected:
  void OnCreate() override;

  virtual float ThicknessOf(Vec2 pieceSize) const { return pieceSize.y; }
  virtual void DrawStraight(Vec2 start, Vec2 end);
  virtual void DrawBar(Vec2 center, float length, bool isHorizontal);
  // The two ends of a bent link's crossing piece.
  virtual void DrawCorners(Vec2 /*atParent*/, Vec2 /*atChild*/) {}

  void Span(Vec2 start, Vec2 end);
  void AddPiece(Vec2 center, Vec2 size, float degrees);

  float _lineThickness = 5;
  Configuration _config;

 private:
  std::vector<Ref<SceneObject>> pieces;
};

// Drawn with a vertical sprite, which it turns, and with pictures on its corners.
class SkinLink : public Link {
 public:
  void Release() override;

  // By the two directions that each joins: left and up, right and up, left and down, right and down.
  std::array<Ref<SceneObject>, 4> jointPrefabs;

 protected:
  float ThicknessOf(Vec2 pieceSize) const override { return pieceSize.x; }
  void DrawStraight(Vec2 start, Vec2 end) override;
  void DrawBar(Vec2 center, float length, bool isHorizontal) override;
  void DrawCorners(Vec2 atParent, Vec2 atChild) override;

 private:
  void ShowJoint(size_t joint, Vec2 position);
};

}  // namespace Timeline3
