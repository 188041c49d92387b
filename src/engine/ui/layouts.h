// Components that arrange their object's active children. They set the children's anchors and positions; a child keeps
// its own size and pivot unless said otherwise.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/place.h"

inline namespace engine {

struct StackOptions {
  float spacing = 0;
  Insets padding;
  Vec2 align = Anchor::Top;  // where the run of children sits, and each child across it
  bool stretch = false;      // children span the stack across its direction
  bool fit = false;          // the object's own size along the direction follows its children
  float minLength = 0;       // with `fit`: the least size along the direction
};

class StackLayout : public Component {
 public:
  StackOptions options;

 protected:
  StackLayout(const StackOptions& options, bool vertical) : options(options), vertical(vertical) {}
  void OnBeforeLayout() override;
  void OnLayout() override;

 private:
  bool vertical;
};

// From top to bottom.
class VerticalLayout : public StackLayout {
 public:
  explicit VerticalLayout(const StackOptions& options = {}) : StackLayout(options, true) {}
};

// From left to right.
class HorizontalLayout : public StackLayout {
 public:
  explicit HorizontalLayout(const StackOptions& options = {.align = Anchor::Center}) : StackLayout(options, false) {}
};

struct GridOptions {
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Insets padding;
  int columns = 0;             // 0: as many as fit
  bool centerLastRow = false;  // when it is not full
  bool fit = false;            // the object's own height follows its rows
};

// Rows of equal cells from the top, centred as a block. It also sets the children's size.
class GridLayout : public Component {
 public:
  explicit GridLayout(const GridOptions& options) : options(options) {}

  GridOptions options;

 protected:
  void OnBeforeLayout() override;
};

// Takes its object out of its parent's layout, for a backdrop or a badge.
class IgnoreLayout : public Component {};

}  // namespace engine
