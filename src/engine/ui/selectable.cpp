/*
 * Keeps a control's own on/off flag, combines it with the canvas groups above, and leaves it to
 * Input to hold which control is selected.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input.h"

inline namespace engine {

void Selectable::SetInteractable(bool value) {
  if (std::exchange(interactable, value) != value) onInteractableChanged.Raise(value);
}

bool Selectable::IsInteractable() const {
  // The walk starts at the control's own object, so a group there counts too.
  for (Ref<SceneObject> object = Object(); object; object = object->Parent()) {
    const Ref<CanvasGroup> group = object->Get<CanvasGroup>();
    if (group && !group->interactable) return false;
  }
  return interactable;
}

void Selectable::Select() { Input::Select(this); }

bool Selectable::IsSelected() const { return Input::Selected().Get() == this; }

}  // namespace engine
