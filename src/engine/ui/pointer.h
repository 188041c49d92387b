// How components take presses and drags. Only objects with one of these handlers can be hit, anywhere in their
// rectangle; a press goes to the top-most of them, and to nothing else.
#pragma once

#include "engine/graphics/geometry.h"
#include "engine/scene/component.h"

inline namespace engine {

// In screen space.
struct Pointer {
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // since the last call
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // Lets a handler be hit in only a part of its rectangle.
  virtual bool IsHitAt(Vec2 /*screenPoint*/) const { return true; }
  virtual void OnPointerDown(const Pointer& /*pointer*/) {}
  // Follows every press: at the release, or when a drag takes the press over.
  virtual void OnPointerUp(const Pointer& /*pointer*/) {}
  // After a release over the pressed object, without a drag.
  virtual void OnPointerClick(const Pointer& /*pointer*/) {}
};

// A drag or a wheel turn is offered to the hit object and then to its parents, until one takes it. A click on an object
// that only handles drags goes to the nearest parent that handles presses.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual bool OnDragBegin(const Pointer& pointer) = 0;
  virtual void OnDrag(const Pointer& pointer) = 0;
  virtual void OnDragEnd(const Pointer& /*pointer*/) {}
  virtual bool OnWheel(float /*notches*/) { return false; }
};

// Keeps presses from what lies behind it.
class InputBlocker : public Component, public PointerHandler {};

}  // namespace engine
