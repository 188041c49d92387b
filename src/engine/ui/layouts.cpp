/*
 * Computes sizes and positions for an object's arranged children, in a stack or a grid. A stack
 * first stretches its children across its direction, then in OnLayout adds up their sizes, fits
 * its own length and places them. A grid dictates the cell size, so it needs no measuring and does
 * all its work in OnBeforeLayout. Both place through Put, which takes distances rightwards and
 * downwards.
 */
#include "engine/ui/layouts.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

inline namespace engine {
namespace {

std::vector<SceneObject*> Arranged(const SceneObject& parent) {
  std::vector<SceneObject*> arranged;
  for (const auto& child : parent.Children()) {
    if (child->IsActive() && !child->Get<IgnoreLayout>()) arranged.push_back(child.get());
  }
  return arranged;
}

// Anchors `child` to its parent's top left; `corner` is its own top left, measured rightwards and downwards.
void Put(SceneObject& child, Vec2 corner, Vec2 size) {
  const Vec2 pivot = child.GetPlace().pivot;
  // Place counts y upwards and the pivot from the bottom, hence the signs. Corner (10, 20), size
  // (100, 40) and a central pivot give (60, -40).
  const Vec2 position{corner.x + size.x * pivot.x, -corner.y - size.y * (1 - pivot.y)};
  child.SetPlace({Anchor::TopLeft, Anchor::TopLeft, pivot, position, size});
}

}  // namespace

void StackLayout::OnBeforeLayout() {
  if (!options.stretch) return;
  const Vec2 room = Object().Size() - options.padding.Total();
  for (SceneObject* child : Arranged(Object())) {
    if (vertical) {
      child->SetWidth(room.x);
    } else {
      child->SetHeight(room.y);
    }
  }
}

void StackLayout::OnLayout() {
  float Vec2::* const along = vertical ? &Vec2::y : &Vec2::x;
  const std::vector<SceneObject*> children = Arranged(Object());
  // Starting one spacing short leaves gaps only between children: three of 40 with spacing 10 make
  // 140.
  float length = children.empty() ? 0 : -options.spacing;
  for (const SceneObject* child : children) length += child->Size().*along + options.spacing;

  Vec2 size = Object().Size();
  if (options.fit) {
    size.*along = std::max(options.minLength, length + options.padding.Total().*along);
    Object().SetSize(size);
  }

  const Vec2 room = size - options.padding.Total();
  const Vec2 start{options.padding.left, options.padding.top};
  const Vec2 align{options.align.x, 1 - options.align.y};
  // Free length is shared out by the alignment: room 200 and length 140, centred, start 30 in. A
  // run longer than the room gives a negative offset and, centred, sticks out equally at both
  // ends.
  float cursor = start.*along + (room.*along - length) * align.*along;
  for (SceneObject* child : children) {
    const Vec2 childSize = child->Size();
    Vec2 corner = start + (room - childSize) * align;
    corner.*along = cursor;
    Put(*child, corner, childSize);
    cursor += childSize.*along + options.spacing;
  }
}

void GridLayout::OnBeforeLayout() {
  const std::vector<SceneObject*> children = Arranged(Object());
  const int count = static_cast<int>(children.size());
  const Vec2 pitch = options.cellSize + options.spacing;
  // Each cell counts with a spacing after it, so the one missing after the last is added here. A
  // width of 320 with cells of 100 and spacing 10 gives 330 / 110, three columns instead of two.
  const float room = Object().Size().x - options.padding.Total().x + options.spacing.x;
  const int columns = options.columns > 0 ? options.columns : std::max(1, static_cast<int>(room / pitch.x));

  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // Five cells in three columns leave two in the last row, which then starts (330 - 220) / 2 =
    // 55 in.
    const int inRow = options.centerLastRow ? std::min(columns, count - row * columns) : columns;
    const Vec2 start{options.padding.left + (room - static_cast<float>(inRow) * pitch.x) / 2, options.padding.top};
    Put(*children[i], start + pitch * Vec2{static_cast<float>(i % columns), static_cast<float>(row)}, options.cellSize);
  }
  if (options.fit) {
    const int rows = (count + columns - 1) / columns;
    // With no children there are no rows, and the maximum keeps the spacing from making the height
    // negative.
    Object().SetHeight(std::max(0.0f, static_cast<float>(rows) * pitch.y - options.spacing.y) +
                       options.padding.Total().y);
  }
}

}  // namespace engine
