// A window onto a larger content object, moved by dragging (with inertia and a spring at the ends) or by the wheel.
#pragma once

#include "engine/ui/pointer.h"

inline namespace engine {

enum class ScrollAxis { Vertical, Horizontal, Both };

class ScrollView : public Component, public DragHandler {
 public:
  // Makes `viewport` a masked scroll view with an empty content object, which hangs from the top left and is stretched
  // across the axis that does not scroll. Its size along the other is for the caller, or a layout on it, to set.
  static ScrollView& AddTo(SceneObject& viewport, ScrollAxis axis = ScrollAxis::Vertical);
  ScrollView(SceneObject& content, ScrollAxis axis);

  Ref<SceneObject> Content() const { return content; }
  // How far the content is scrolled from its left and its top. It is read off the content object, so moving that
  // scrolls too.
  Vec2 Position() const;
  // Clamps to the range, and stops any movement.
  void SetPosition(Vec2 position);
  // The largest position.
  Vec2 Range() const;
  void ScrollToTop() { SetPosition({}); }
  bool IsDragging() const { return dragging; }

  bool OnDragBegin(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;
  void OnDragEnd(const Pointer& pointer) override;
  bool OnWheel(float notches) override;

  // Raised when the player moves it, inertia included, with the new position.
  Event<Vec2> onScrolled;
  Event<> onDragBegin;
  Event<> onDragEnd;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void MoveContent(Vec2 position);
  Vec2 Clamped(Vec2 position) const;

  Ref<SceneObject> content;
  Vec2 axes;  // 1 along an axis that scrolls, 0 along one that does not
  Vec2 velocity;
  Vec2 draggedThisFrame;
  Vec2 wheelLeft;
  bool dragging = false;
};

}  // namespace engine
