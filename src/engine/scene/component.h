// A piece of behaviour or look on a scene object.
//
// Adding a component calls nothing, so a layout can fill its fields first. It wakes (`OnCreate`, `OnEnable`) once its
// object is active: when its template has been instantiated, its object is activated, or the frame takes its next step.
// A component on an object that starts inactive is thus created at that object's first activation.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/callback.h"
#include "engine/scene/ref.h"

inline namespace engine {

class DrawList;
class SceneObject;
struct DrawState;

class Component : public Tracked {
 public:
  // Not available in the constructor.
  SceneObject& Object() const { return *object; }
  // These three concern the component's object.
  bool IsActive() const;
  bool IsActiveInScene() const;
  void SetActive(bool active);

  // A disabled component is not updated, drawn or hit, but its routines go on.
  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value);

  // Runs `routine` at once, up to its first wait. It stops when the object is deactivated; on an inactive object it
  // does not start.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void OnFirstFrame() {}
  // The base forms of the three per-frame calls unsubscribe, so overrides must not call them.
  virtual void OnUpdate() { wantsUpdate = false; }
  virtual void OnAnimate() { wantsAnimate = false; }
  virtual void OnLateUpdate() { wantsLateUpdate = false; }
  virtual void OnDisable() {}
  // Only for a component that was created.
  virtual void OnDestroy() {}

  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*isPaused*/) {}
  virtual void OnApplicationQuit() {}

  // Before and after the children lay themselves out, on frames in which something changed.
  virtual void OnBeforeLayout() {}
  virtual void OnLayout() {}
  // Changes what this object and its children inherit.
  virtual void PrepareDraw(DrawState& /*state*/) const {}
  virtual void Draw(DrawList& /*list*/, const DrawState& /*state*/) {}

  // Assigns a field that affects the look or the layout.
  template <class T>
  bool Change(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    MarkChanged();
    return true;
  }
  void MarkChanged() const;

 private:
  friend class Scene;
  friend class SceneObject;

  // Raises whichever of the lifetime calls the present state asks for.
  void SyncState();

  SceneObject* object = nullptr;
  std::vector<RoutineHandle> routines;
  bool enabled = true;
  bool created = false;
  bool running = false;
  bool started = false;
  bool listed = false;
  bool wantsUpdate = true;
  bool wantsAnimate = true;
  bool wantsLateUpdate = true;
};

}  // namespace engine
