// The keys and the pointer as they stand in this frame, and the routing of their events to the scene.
#pragma once

#include <bitset>
#include <optional>
#include <vector>

#include "engine/os/input_event.h"
#include "engine/ui/pointer.h"

inline namespace engine {

class Selectable;

class Input {
 public:
  static bool KeyPressed(Key key);
  static bool KeyReleased(Key key);
  static bool KeyHeld(Key key);
  static bool PointerPressed();
  static bool PointerReleased();
  static bool PointerHeld();
  // In screen space.
  static Vec2 PointerPosition();
  // The key and text events of this frame, in order.
  static const std::vector<InputEvent>& KeyboardEvents();

  // Where and when (in real time) a press began.
  struct PressMark {
    Vec2 position;  // in canvas units
    double realTime;
  };
  // The latest press, or none.
  static std::optional<PressMark> LastPress();
  // A second press within this many seconds of a first, and this near it (in canvas units), makes a double tap.
  static constexpr float kDoubleTapSeconds = 0.3f;
  static constexpr float kDoubleTapReach = 100;

  // The object that a press at this point of the screen would reach, or none.
  static Ref<SceneObject> HitTest(Vec2 screenPoint);
  // The control that has the keyboard, or none.
  static Ref<Selectable> Selected();
  static void Select(Ref<Selectable> control);

 private:
  friend class Engine;
  using Keys = std::bitset<16>;

  void BeginFrame();
  void Handle(const InputEvent& event, Vec2 screenPoint);
  void HandleKeyboard(const InputEvent& event);
  void Press();
  void Move();
  void Release(bool mayClick);
  void EndPress();
  void TurnWheel(float notches) const;

  Keys pressedKeys;
  Keys releasedKeys;
  Keys heldKeys;
  std::vector<InputEvent> keyboardEvents;
  Pointer pointer;
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  std::optional<PressMark> lastPress;
  Ref<SceneObject> hit;
  Ref<PointerHandler> pressed;
  Ref<DragHandler> dragged;
  Ref<Selectable> selected;
};

}  // namespace engine
