/*
 * Takes the object tree through the steps of a frame: waking new components, per-frame calls,
 * drawing and destruction. Enabled components wait in `running`, which LateUpdate prunes; objects
 * marked for destruction wait in `doomed` until DestroyMarked. Both lists hold weak references, so
 * an entry may have lost its target by the time it is reached.
 */
#include "engine/scene/scene.h"

#include "engine/graphics/draw_state.h"
#include "engine/scene/local.h"

inline namespace engine {
namespace {

Ref<SceneObject> FindTagged(SceneObject& object, std::string_view tag) {
  // An inactive object hides its whole subtree from the search.
  if (!object.IsActive()) return nullptr;
  if (object.Tag() == tag) return object;
  for (const auto& child : object.Children()) {
    if (Ref<SceneObject> found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

}  // namespace

Scene::Scene() : root(std::make_unique<SceneObject>("Root")) {}

Scene& Scene::Current() { return Local<Scene>(); }

Ref<SceneObject> Scene::FindWithTag(std::string_view tag) { return FindTagged(Root(), tag); }

void Scene::WakeNew() {
  while (!added.empty()) {
    // The batch is taken out first, since OnCreate may add components; those land in the emptied
    // list and get the next round.
    for (const Ref<Component>& component : std::exchange(added, {})) {
      if (component) component->SyncState();
    }
  }
}

// By index, since a call may enable further components; those get their turn from the next step on.
template <class Visit>
void Scene::ForEachRunning(std::string_view what, Visit visit) {
  WakeNew();
  for (size_t i = 0, count = running.size(); i < count; ++i) {
    Component* component = running[i].Get();
    // A disabled component can still be listed, so the flag is checked as well.
    if (component && component->running) Guarded(what, [&] { visit(*component); });
  }
}

void Scene::Update() {
  ForEachRunning("OnFirstFrame", [](Component& component) {
    if (!std::exchange(component.started, true)) component.OnFirstFrame();
  });
  ForEachRunning("OnUpdate", [](Component& component) {
    // A component enabled during the OnFirstFrame pass is listed but not started, and waits for
    // the next Update.
    if (component.started && component.wantsUpdate) component.OnUpdate();
  });
}

void Scene::Animate() {
  ForEachRunning("OnAnimate", [](Component& component) {
    if (component.wantsAnimate) component.OnAnimate();
  });
}

void Scene::LateUpdate() {
  ForEachRunning("OnLateUpdate", [](Component& component) {
    if (component.started && component.wantsLateUpdate) component.OnLateUpdate();
  });
  // Most components are pictures and texts with nothing to do each frame; they leave the list here.
  std::erase_if(running, [](const Ref<Component>& ref) {
    Component* component = ref.Get();
    if (!component) return true;
    // Clearing `listed` on leaving lets SyncState add the component again when it is next enabled.
    component->listed =
        component->running && (component->wantsUpdate || component->wantsAnimate || component->wantsLateUpdate);
    return !component->listed;
  });
}

void Scene::TellFocus(bool hasFocus) {
  for (const Ref<Component>& component : root->GetAllInChildren<Component>()) {
    if (component->running) Guarded("OnApplicationFocus", [&] { component->OnApplicationFocus(hasFocus); });
  }
}

void Scene::TellPause(bool isPaused) {
  for (const Ref<Component>& component : root->GetAllInChildren<Component>()) {
    if (component->running) Guarded("OnApplicationPause", [&] { component->OnApplicationPause(isPaused); });
  }
}

void Scene::TellQuit() {
  for (const Ref<Component>& component : root->GetAllInChildren<Component>()) {
    if (component->running) Guarded("OnApplicationQuit", [&] { component->OnApplicationQuit(); });
  }
}

void Scene::Draw(DrawList& list, const DrawState& screen) {
  Guarded("drawing", [&] { DrawTree(*root, list, screen); });
}

void Scene::DrawTree(const SceneObject& object, DrawList& list, const DrawState& parentState) {
  const auto [rect, toParent] = object.PlaceIn(parentState.rect);
  DrawState state{parentState.toPixels * toParent, rect, parentState.clip, parentState.alpha};
  // Each component adjusts the state before any of them draws, so their order does not decide
  // which ones a fade or clip affects.
  for (const auto& component : object.components) {
    if (component->enabled) component->PrepareDraw(state);
  }
  // Children inherit this state, so the whole subtree is skipped. A scale of (0, 1) gives a
  // determinant of 0, for instance.
  if (state.alpha <= 0 || state.clip.IsEmpty() || state.toPixels.Determinant() == 0) return;
  for (const auto& component : object.components) {
    if (component->enabled) component->Draw(list, state);
  }
  for (const auto& child : object.children) {
    if (child->active) DrawTree(*child, list, state);
  }
}

void Scene::DestroyMarked() {
  while (!doomed.empty()) {
    for (const Ref<SceneObject>& object : std::exchange(doomed, {})) {
      // An object marked twice, or deleted along with its parent, reads as none here. The root has
      // no parent and is passed over.
      if (object && object->parent) Destroy(*object);
    }
  }
}

void Scene::Destroy(SceneObject& object) {
  // Raises OnDisable and stops routines throughout the subtree before the first OnDestroy.
  object.SetActive(false);
  for (const Ref<Component>& component : object.GetAllInChildren<Component>()) {
    if (component->created) Guarded("OnDestroy", [&] { component->OnDestroy(); });
  }
  // Again, in case one of those calls reactivated the object and started a routine.
  for (const Ref<Component>& component : object.GetAllInChildren<Component>()) component->StopAllRoutines();
  // References to the whole subtree read as none before its destructors run.
  object.ExpireTree();
  // The returned pointer owns the object, so discarding it deletes the subtree; `object` must not
  // be used afterwards.
  object.Detach();
}

void Scene::Clear() {
  // Components are disabled while the whole tree still stands. The children then go, last one
  // first.
  root->SetActive(false);
  while (!root->children.empty()) Destroy(*root->children.back());
  // Destroy needs a parent to detach from, so the root's own components are finished here.
  for (const auto& component : root->components) {
    if (component->created) Guarded("OnDestroy", [&] { component->OnDestroy(); });
  }
  root->components.clear();
}

}  // namespace engine
