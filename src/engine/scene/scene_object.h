// A node of the scene: an anchored rectangle that owns its children and its components. Later children are in front.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/place.h"

inline namespace engine {

class SceneObject final : public Tracked {
 public:
  explicit SceneObject(std::string name) : name(std::move(name)) {}
  ~SceneObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  // The names from below the root down to this object, joined by "/".
  std::string Path() const;
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value) { tag = std::move(value); }

  // The tree

  SceneObject& AddChild(std::string childName, const Place& childPlace = Place::Fill());
  Ref<SceneObject> Parent() const { return parent; }
  // Becomes the front child of `newParent`, keeping its anchors and offsets, or else its position on the screen.
  void SetParent(SceneObject& newParent, bool keepScreenPosition = false);
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
  // The first object below this one with that name, active or not.
  Ref<SceneObject> Find(std::string_view wanted) const;
  bool IsWithin(const SceneObject& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void BringToFront();
  void SendToBack() { SetSiblingIndex(0); }
  // Takes effect at the end of the frame.
  void Destroy();
  // Hides them at once, so that a list can be refilled in the same frame.
  void DestroyChildren();

  // Activation

  bool IsActive() const { return active; }
  bool IsActiveInScene() const { return activeInScene; }
  void SetActive(bool value);
  // Gives new components in this tree their `OnCreate` and `OnEnable` now instead of at the next step of the frame.
  void Wake();

  // Components

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  // The first component of class or interface T, or none. The searches below include inactive objects and this one.
  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components) {
      if (dynamic_cast<T*>(component.get())) return Ref<Component>(*component).As<T>();
    }
    return nullptr;
  }
  template <class T>
  Ref<T> GetInParents() const {
    if (Ref<T> found = Get<T>()) return found;
    return parent ? parent->GetInParents<T>() : nullptr;
  }
  template <class T>
  Ref<T> GetInChildren() const {
    if (Ref<T> found = Get<T>()) return found;
    for (const auto& child : children) {
      if (Ref<T> found = child->GetInChildren<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
  }

  // The rectangle

  const Place& GetPlace() const { return place; }
  void SetPlace(const Place& value);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const { return place.position; }
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return place.sizeDelta; }
  void SetSizeDelta(Vec2 delta);
  // How far the edges lie inside the anchors; all zero fills them.
  Insets Offsets() const;
  void SetOffsets(Insets offsets);
  // The size that results, whatever the anchors are.
  Vec2 Size() const;
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }
  // The pivot, measured from the parent's pivot.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  Vec2 Scale() const { return scale; }
  void SetScale(Vec2 value);
  void SetScale(float uniform) { SetScale({uniform, uniform}); }
  // Degrees, anticlockwise.
  float Rotation() const { return rotation; }
  void SetRotation(float degrees);

  // The rectangle in the object's own space, whose origin is its pivot.
  Rect LocalRect() const { return RectOfSize(Size()); }
  // Screen space is the canvas, with its origin at the bottom left.
  Transform ToScreen() const;
  Rect ScreenRect() const { return ToScreen().Bounds(LocalRect()); }
  Vec2 ScreenPosition() const { return ToScreen().origin; }
  void SetScreenPosition(Vec2 position);
  Vec2 ScreenToLocal(Vec2 point) const { return ToScreen().Inverse()(point); }

  // One step of a walk down the tree, which already knows the parent's rectangle.
  struct Placement {
    Rect rect;
    Transform toParent;
  };
  Placement PlaceIn(const Rect& parentRect) const;

  // Runs the layouts of this tree now, for code that needs the sizes before the frame's own layout step.
  void UpdateLayout();
  // Tells the engine that this object looks different.
  void MarkChanged() const;

 private:
  friend class Scene;

  template <class T>
  void Collect(std::vector<Ref<T>>& found) const {
    for (const auto& component : components) {
      if (dynamic_cast<T*>(component.get())) found.push_back(Ref<Component>(*component).As<T>());
    }
    for (const auto& child : children) child->Collect(found);
  }

  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<SceneObject> Detach();
  void RefreshActivation();
  void SpreadActivation(std::vector<Ref<Component>>& affected);
  void ExpireTree();
  Rect RectOfSize(Vec2 size) const { return {-size * place.pivot, size - size * place.pivot}; }
  Rect ParentRect() const { return parent ? parent->LocalRect() : Rect{}; }
  template <class T>
  void Change(T& field, const T& value);

  std::string name;
  std::string tag;
  SceneObject* parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  Place place;
  Vec2 scale{1, 1};
  float rotation = 0;
  bool active = true;
  bool activeInScene = true;
};

}  // namespace engine
