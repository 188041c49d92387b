// The tree of objects, and the steps of a frame that concern it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

inline namespace engine {

class Scene {
 public:
  Scene();
  static Scene& Current();

  // It covers the canvas.
  static SceneObject& Root() { return *Current().root; }
  // The first active object with that tag, or none.
  static Ref<SceneObject> FindWithTag(std::string_view tag);
  // The first component of class T on an active object, or none.
  template <class T>
  static Ref<T> FindActive() {
    for (const Ref<T>& found : Root().GetAllInChildren<T>()) {
      if (found->IsActiveInScene()) return found;
    }
    return nullptr;
  }

  // Asks for the frame to be laid out and drawn; a still screen is not.
  static void MarkChanged() { Current().changed = true; }

 private:
  friend class Component;
  friend class Engine;
  friend class SceneObject;

  void WakeNew();
  void Update();
  void Animate();
  void LateUpdate();
  void Draw(DrawList& list, const DrawState& screen);
  void DestroyMarked();
  void Clear();
  void TellFocus(bool hasFocus);
  void TellPause(bool isPaused);
  void TellQuit();

  template <class Visit>
  void ForEachRunning(std::string_view what, Visit visit);
  static void DrawTree(const SceneObject& object, DrawList& list, const DrawState& parentState);
  static void Destroy(SceneObject& object);

  std::unique_ptr<SceneObject> root;
  std::vector<Ref<Component>> added;
  std::vector<Ref<Component>> running;  // in the order in which they were enabled
  std::vector<Ref<SceneObject>> doomed;
  bool changed = true;
};

}  // namespace engine
