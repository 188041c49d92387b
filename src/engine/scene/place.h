// Where a rectangle sits in its parent, in the words that layouts use. Units are those of a 1080 x 1920 screen, y up.
#pragma once

#include "engine/graphics/geometry.h"

inline namespace engine {

// Points of a rectangle as fractions of it; they serve as anchors, pivots and text alignments.
struct Anchor {
  static constexpr Vec2 TopLeft{0, 1};
  static constexpr Vec2 Top{0.5f, 1};
  static constexpr Vec2 TopRight{1, 1};
  static constexpr Vec2 Left{0, 0.5f};
  static constexpr Vec2 Center{0.5f, 0.5f};
  static constexpr Vec2 Right{1, 0.5f};
  static constexpr Vec2 BottomLeft{0, 0};
  static constexpr Vec2 Bottom{0.5f, 0};
  static constexpr Vec2 BottomRight{1, 0};
};

struct Place {
  Vec2 anchorMin = Anchor::Center;
  Vec2 anchorMax = Anchor::Center;
  Vec2 pivot = Anchor::Center;
  Vec2 position;   // of the pivot, from the anchors
  Vec2 sizeDelta;  // added to the distance between the anchors

  bool operator==(const Place&) const = default;

  // A fixed size, with its `anchor` point at `offset` from the same point of the parent.
  static constexpr Place At(Vec2 anchor, Vec2 offset, Vec2 size) { return {anchor, anchor, anchor, offset, size}; }
  // A fixed size, with its centre at `offset` from the parent's `anchor` point.
  static constexpr Place Around(Vec2 anchor, Vec2 offset, Vec2 size) {
    return {anchor, anchor, Anchor::Center, offset, size};
  }
  static constexpr Place Centered(Vec2 size, Vec2 offset = {}) { return At(Anchor::Center, offset, size); }
  // The whole parent, less `insets`.
  static constexpr Place Fill(Insets insets = {}) {
    return {{0, 0},
            {1, 1},
            Anchor::Center,
            Vec2{insets.left - insets.right, insets.bottom - insets.top} / 2,
            -insets.Total()};
  }
  // A strip across the parent, `insets.top` below its top edge.
  static constexpr Place TopStrip(float height, Insets insets = {}) {
    return {{0, 1}, {1, 1}, Anchor::Top, {(insets.left - insets.right) / 2, -insets.top}, {-insets.Total().x, height}};
  }
  // A strip across the parent, `insets.bottom` above its bottom edge.
  static constexpr Place BottomStrip(float height, Insets insets = {}) {
    return {
        {0, 0}, {1, 0}, Anchor::Bottom, {(insets.left - insets.right) / 2, insets.bottom}, {-insets.Total().x, height}};
  }
};

}  // namespace engine
