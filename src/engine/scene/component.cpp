/*
 * Decides when a component's lifetime calls are raised, and keeps the handles of its routines.
 * SyncState compares the wanted state with the one already announced and raises just the
 * difference, so repeated calls do no harm. The scene calls it for new components, the object
 * after a change of activation, and SetEnabled after a change of the flag.
 */
#include "engine/scene/component.h"

#include "engine/motion/routine_scheduler.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"

inline namespace engine {

bool Component::IsActive() const { return object->IsActive(); }
bool Component::IsActiveInScene() const { return object->IsActiveInScene(); }
void Component::SetActive(bool active) { object->SetActive(active); }

void Component::SetEnabled(bool value) {
  // Before creation the flag is just stored; the SyncState that creates the component reads it.
  if (Change(enabled, value) && created) SyncState();
}

void Component::MarkChanged() const {
  if (object) object->MarkChanged();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveInScene()) {
    LogWarning("no routine starts on the inactive object {}", object->Path());
    return nullptr;
  }
  std::erase_if(routines, [](const RoutineHandle& handle) { return !handle; });
  return Local<RoutineScheduler>().Start(std::move(routine),
                                         [this](const RoutineHandle& handle) { routines.push_back(handle); });
}

void Component::StopAllRoutines() {
  for (const RoutineHandle& handle : std::exchange(routines, {})) handle.Stop();
}

void Component::SyncState() {
  if (!IsActiveInScene()) StopAllRoutines();
  if (!created && IsActiveInScene()) {
    // Set before the call, so that a nested SyncState cannot create the component twice.
    created = true;
    Guarded("OnCreate", [this] { OnCreate(); });
  }
  // Worked out after OnCreate, which may have disabled the component.
  const bool shouldRun = created && enabled && IsActiveInScene();
  if (running == shouldRun) return;
  running = shouldRun;
  if (!running) {
    Guarded("OnDisable", [this] { OnDisable(); });
    return;
  }
  // `listed` outlasts a disable until LateUpdate, so enabling again meanwhile adds no second
  // entry.
  if (!std::exchange(listed, true)) Scene::Current().running.emplace_back(this);
  Guarded("OnEnable", [this] { OnEnable(); });
}

}  // namespace engine
