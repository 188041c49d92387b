// A recipe for an object tree, the registry of recipes by resource path, and a pool that reuses what they make.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

inline namespace engine {

// Cheap to copy; copies are the same template.
class Template {
 public:
  Template() = default;
  // `build(parent)` adds one tree under `parent` and returns its top object or a component on that object, as a
  // reference or a `Ref`.
  template <std::invocable<SceneObject&> Build>
  Template(std::string name, Build build)
      : recipe(std::make_shared<Recipe>(
            std::move(name),
            [build = std::move(build)](SceneObject& parent) -> SceneObject& { return ObjectOf(build(parent)); })) {}

  static void Register(const std::string& path, Template recipe);
  // The template is named after the last part of the path.
  template <std::invocable<SceneObject&> Build>
  static void Register(const std::string& path, Build build) {
    Register(path, Template(path.substr(path.rfind('/') + 1), std::move(build)));
  }
  // None when nothing is registered there.
  static Template Load(std::string_view path);
  static std::vector<Template> LoadAll(std::string_view folder);

  explicit operator bool() const { return recipe != nullptr; }
  bool operator==(const Template&) const = default;
  const std::string& Name() const;

  // Builds the tree and wakes it.
  SceneObject& Instantiate(SceneObject& parent) const;
  template <class T>
  Ref<T> Instantiate(SceneObject& parent) const {
    return Instantiate(parent).GetInChildren<T>();
  }

 private:
  struct Recipe {
    std::string name;
    std::function<SceneObject&(SceneObject&)> build;
  };

  static SceneObject& ObjectOf(SceneObject& object) { return object; }
  static SceneObject& ObjectOf(const Component& component) { return component.Object(); }
  template <class T>
  static SceneObject& ObjectOf(const Ref<T>& ref) {
    return ObjectOf(*ref);
  }
  const Recipe& Checked() const;

  std::shared_ptr<const Recipe> recipe;
};

class Pool {
 public:
  // The tag of the object under which idle instances wait.
  static constexpr std::string_view kTag = "ObjectPool";

  // Makes idle instances until there are `count`.
  static void Prepare(const Template& recipe, int count);
  // An idle or new instance, active, at the front of `parent`, with the place, scale and rotation it was built with.
  static SceneObject& Spawn(const Template& recipe, SceneObject& parent);
  template <class T>
  static Ref<T> Spawn(const Template& recipe, SceneObject& parent) {
    return Spawn(recipe, parent).GetInChildren<T>();
  }
  // Deactivates an instance and keeps it for reuse. An object that no pool made is destroyed.
  static void Recycle(SceneObject& object);
};

}  // namespace engine
