/*
 * Turns input events into key and pointer state that can be polled, and into calls on the scene's
 * handlers. `BeginFrame` clears what lasts one frame, so it has to run before that frame's events
 * go to `Handle`. A press picks the object under the pointer (`hit`) and the handler that answers
 * for it (`pressed`); moving may pass the gesture to a drag handler (`dragged`), and the release
 * ends whichever is left. Keyboard events go to the selected control.
 */
#include "engine/ui/input.h"

#include <ranges>

#include "engine/os/time.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

inline namespace engine {
namespace {

// In layout units: how far a press travels before something may take it as a drag, and before it is no click anyhow.
constexpr float kDragThreshold = 24;
constexpr float kClickReach = 120;

template <class T>
Ref<T> EnabledOn(const SceneObject& object) {
  for (const auto& component : object.Components()) {
    if (component->IsEnabled() && dynamic_cast<T*>(component.get())) return Ref<Component>(*component).As<T>();
  }
  return nullptr;
}

// The nearest enabled handler at or above the object, so a hit that has just a drag handler still
// presses the control around it.
Ref<PointerHandler> PressTargetOf(Ref<SceneObject> object) {
  for (; object; object = object->Parent()) {
    if (Ref<PointerHandler> handler = EnabledOn<PointerHandler>(*object)) return handler;
  }
  return nullptr;
}

// One holding group anywhere above the object is enough. No object means no hold.
bool IsHeld(Ref<SceneObject> object, Vec2 point) {
  for (; object; object = object->Parent()) {
    if (const Ref<CanvasGroup> group = EnabledOn<CanvasGroup>(*object); group && group->HoldsPressAt(point))
      return true;
  }
  return false;
}

// Finds the frontmost object that takes the point. Later children lie in front, so they are tried
// last to first, and before the object itself. The point is brought into each object's own space
// on the way down, while `screenPoint` stays as it was for `IsHitAt`.
Ref<SceneObject> HitIn(SceneObject& object, const Rect& parentRect, Vec2 pointInParent, Vec2 screenPoint) {
  if (!object.IsActive()) return nullptr;
  const auto [rect, toParent] = object.PlaceIn(parentRect);
  // An object scaled to nothing has no inverse, and no area to hit.
  if (toParent.Determinant() == 0) return nullptr;
  const Vec2 point = toParent.Inverse()(pointInParent);
  const bool inside = rect.Contains(point);
  // Children may reach outside their parent, so a miss here rules them out only under a mask.
  if (!inside && EnabledOn<Mask>(object)) return nullptr;
  if (const Ref<CanvasGroup> group = EnabledOn<CanvasGroup>(object); group && !group->takesInput) return nullptr;

  for (const auto& child : std::views::reverse(object.Children())) {
    if (Ref<SceneObject> hit = HitIn(*child, rect, point, screenPoint)) return hit;
  }
  if (!inside) return nullptr;
  const Ref<PointerHandler> handler = EnabledOn<PointerHandler>(object);
  const bool isHit = handler ? handler->IsHitAt(screenPoint) : bool(EnabledOn<DragHandler>(object));
  return isHit ? &object : nullptr;
}

size_t Bit(Key key) { return static_cast<size_t>(key); }

}  // namespace

bool Input::KeyPressed(Key key) { return Local<Input>().pressedKeys.test(Bit(key)); }
bool Input::KeyReleased(Key key) { return Local<Input>().releasedKeys.test(Bit(key)); }
bool Input::KeyHeld(Key key) { return Local<Input>().heldKeys.test(Bit(key)); }
bool Input::PointerPressed() { return Local<Input>().pointerPressed; }
bool Input::PointerReleased() { return Local<Input>().pointerReleased; }
bool Input::PointerHeld() { return Local<Input>().pointerHeld; }
Vec2 Input::PointerPosition() { return Local<Input>().pointer.position; }
const std::vector<InputEvent>& Input::KeyboardEvents() { return Local<Input>().keyboardEvents; }
std::optional<Input::PressMark> Input::LastPress() { return Local<Input>().lastPress; }
Ref<Selectable> Input::Selected() { return Local<Input>().selected; }

Ref<SceneObject> Input::HitTest(Vec2 screenPoint) { return HitIn(Scene::Root(), {}, screenPoint, screenPoint); }

void Input::Select(Ref<Selectable> control) {
  // Replaced before the callbacks run, so `Selected` already gives the new control inside
  // `OnDeselect`.
  const Ref<Selectable> before = std::exchange(Local<Input>().selected, control);
  if (before == control) return;
  if (before) before->OnDeselect();
  if (control) control->OnSelect();
}

void Input::BeginFrame() {
  pressedKeys.reset();
  releasedKeys.reset();
  keyboardEvents.clear();
  pointerPressed = false;
  pointerReleased = false;
  if (selected && !selected->IsActiveInScene()) Select(nullptr);
}

void Input::Handle(const InputEvent& event, Vec2 screenPoint) {
  using enum InputEvent::Type;
  switch (event.type) {
    case PointerDown:
      // A second press without a release between ends the first one, with no click.
      Release(false);
      pointer = {.position = screenPoint, .pressPosition = screenPoint};
      Press();
      break;
    case PointerMove:
    case PointerUp:
      // From (100, 50) to (110, 50) the delta is (10, 0). A release counts as a move too, so a
      // drag gets the last stretch before it ends.
      pointer.delta = screenPoint - std::exchange(pointer.position, screenPoint);
      if (pointerHeld) Move();
      if (event.type == PointerUp) Release(true);
      break;
    case Wheel:
      pointer.position = screenPoint;
      TurnWheel(event.wheel);
      break;
    case FocusLost:
      Release(false);
      // Key releases may go to another window from now on, and a key would otherwise stay held.
      heldKeys.reset();
      break;
    case KeyDown:
    case KeyUp:
    case Text:
    case Composition:
      HandleKeyboard(event);
      break;
    default:
      break;
  }
}

void Input::HandleKeyboard(const InputEvent& event) {
  // Auto-repeat does not count as a new press, but the event is still passed on below.
  if (event.type == InputEvent::Type::KeyDown && !event.repeat) {
    pressedKeys.set(Bit(event.key));
    heldKeys.set(Bit(event.key));
  } else if (event.type == InputEvent::Type::KeyUp) {
    releasedKeys.set(Bit(event.key));
    heldKeys.reset(Bit(event.key));
  }
  keyboardEvents.push_back(event);
  if (selected && selected->IsInteractable()) selected->OnKeyboard(event);
}

void Input::Press() {
  pointerHeld = true;
  pointerPressed = true;
  hit = HitTest(pointer.position);
  // Taken from what lies behind, and given to nothing.
  if (IsHeld(hit, pointer.position)) hit = nullptr;
  // After the hold, so that a window that this press opens knows it as its opener.
  lastPress = PressMark{pointer.position, Time::RealNow()};
  pressed = PressTargetOf(hit);
  // A press that finds no target clears the selection.
  Select(pressed.As<Selectable>());
  if (pressed) pressed->OnPointerDown(pointer);
}

void Input::Move() {
  const float travelled = (pointer.position - pointer.pressPosition).Length();
  // After 30 units a willing drag handler takes over and the press ends. If none is willing, the
  // press lives on and they are asked again at the next move; past 120 it ends anyway, and moving
  // back does not revive it.
  if (!dragged && travelled > kDragThreshold) {
    for (Ref<SceneObject> object = hit; object && !dragged; object = object->Parent()) {
      const Ref<DragHandler> handler = EnabledOn<DragHandler>(*object);
      if (handler && object->IsActiveInScene() && handler->OnDragBegin(pointer)) dragged = handler;
    }
    if (dragged || travelled > kClickReach) EndPress();
  }
  if (dragged) dragged->OnDrag(pointer);
}

void Input::EndPress() {
  // Emptied before the call, so a press gets one `OnPointerUp`, whether a drag, the distance or
  // the release ends it.
  if (const Ref<PointerHandler> target = std::exchange(pressed, nullptr)) target->OnPointerUp(pointer);
}

void Input::Release(bool mayClick) {
  if (!std::exchange(pointerHeld, false)) return;
  pointerReleased = true;
  const Ref<PointerHandler> target = pressed;
  // Decided before the callbacks below, which may change the scene under the pointer. `pressed` is
  // already empty if a drag took over, so a drag does not end in a click.
  const bool isClick = mayClick && target && PressTargetOf(HitTest(pointer.position)) == target;
  if (const Ref<DragHandler> handler = std::exchange(dragged, nullptr)) handler->OnDragEnd(pointer);
  EndPress();
  if (isClick) target->OnPointerClick(pointer);
}

// Goes up from the object under the pointer until a handler accepts, so an inner list that
// declines leaves the wheel to an outer one.
void Input::TurnWheel(float notches) const {
  for (Ref<SceneObject> object = HitTest(pointer.position); object; object = object->Parent()) {
    const Ref<DragHandler> handler = EnabledOn<DragHandler>(*object);
    if (handler && handler->OnWheel(notches)) return;
  }
}

}  // namespace engine
