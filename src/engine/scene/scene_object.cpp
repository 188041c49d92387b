/*
 * Maintains the object tree, each object's activation and its placement. Parents own their
 * children, and `activeInScene` caches whether an object and its ancestors are all active, so a
 * change of `active` or of parent ends in RefreshActivation. Places are stored relative to the
 * parent; sizes and screen transforms are worked out through the ancestors on request.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>

#include "engine/scene/scene.h"

inline namespace engine {

SceneObject::~SceneObject() = default;

template <class T>
void SceneObject::Change(T& field, const T& value) {
  if (field == value) return;
  field = value;
  MarkChanged();
}

void SceneObject::MarkChanged() const {
  // An inactive object is not drawn, so changing it asks for no new frame.
  if (activeInScene) Scene::MarkChanged();
}

// The root's name is left out of its descendants' paths: "Play" in "Menu" under the root gives
// "Menu/Play".
std::string SceneObject::Path() const { return parent && parent->parent ? parent->Path() + "/" + name : name; }

SceneObject& SceneObject::AddChild(std::string childName, const Place& childPlace) {
  SceneObject& child = *children.emplace_back(std::make_unique<SceneObject>(std::move(childName)));
  child.parent = this;
  child.place = childPlace;
  child.activeInScene = activeInScene;
  MarkChanged();
  return child;
}

// Needs a parent. The caller receives ownership, and `activeInScene` keeps its old value until
// RefreshActivation.
std::unique_ptr<SceneObject> SceneObject::Detach() {
  MarkChanged();
  const auto slot = parent->children.begin() + SiblingIndex();
  std::unique_ptr<SceneObject> self = std::move(*slot);
  parent->children.erase(slot);
  parent = nullptr;
  return self;
}

void SceneObject::SetParent(SceneObject& newParent, bool keepScreenPosition) {
  // Such a move would make the object its own ancestor, cut off from the tree.
  if (newParent.IsWithin(*this)) throw std::logic_error(Path() + " cannot be moved into itself");
  // Read before detaching, while the old ancestors still define it.
  const Vec2 screenPosition = keepScreenPosition ? ScreenPosition() : Vec2{};
  // The object becomes the last child, even when the parent stays the same.
  newParent.children.push_back(Detach());
  parent = &newParent;
  if (keepScreenPosition) SetScreenPosition(screenPosition);
  RefreshActivation();
}

// Depth first, so a grandchild under the first child is found before the second child. Inactive
// objects count too.
Ref<SceneObject> SceneObject::Find(std::string_view wanted) const {
  for (const auto& child : children) {
    if (child->name == wanted) return *child;
    if (Ref<SceneObject> found = child->Find(wanted)) return found;
  }
  return nullptr;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

int SceneObject::SiblingIndex() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& siblings = parent->children;
  const auto from = siblings.begin() + SiblingIndex();
  // An index out of range means the nearest end, which BringToFront relies on by passing the child
  // count.
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  if (from < to) {
    // With A B C D, moving A to index 2 gives B C A D.
    std::rotate(from, from + 1, to + 1);
  } else {
    // With A B C D, moving D to index 1 gives A D B C.
    std::rotate(to, from, from + 1);
  }
  MarkChanged();
}

void SceneObject::BringToFront() {
  if (parent) SetSiblingIndex(static_cast<int>(parent->children.size()));
}

// Just marks the object; it stays in the tree until Scene::DestroyMarked.
void SceneObject::Destroy() { Scene::Current().doomed.emplace_back(this); }

void SceneObject::DestroyChildren() {
  std::vector<SceneObject*> doomed;
  doomed.reserve(children.size());
  // Copied first, since SetActive raises OnDisable calls that may change `children`.
  for (const auto& child : children) doomed.push_back(child.get());
  for (SceneObject* child : doomed) {
    child->SetActive(false);
    child->Destroy();
  }
}

void SceneObject::ExpireTree() {
  Expire();
  // Components have flags of their own, so references to them must be expired separately.
  for (const auto& component : components) component->Expire();
  for (const auto& child : children) child->ExpireTree();
}

void SceneObject::SetActive(bool value) {
  if (active == value) return;
  // This call counts when switching off, while the object is still active; the one in
  // RefreshActivation counts when switching on.
  MarkChanged();
  active = value;
  RefreshActivation();
}

void SceneObject::Wake() {
  // The components may also still wait in the scene's `added` list; their later SyncState then
  // finds nothing left to raise.
  for (const Ref<Component>& component : GetAllInChildren<Component>()) component->SyncState();
}

// The whole tree learns its new state before any component is told, so each sees a consistent scene.
void SceneObject::RefreshActivation() {
  std::vector<Ref<Component>> affected;
  SpreadActivation(affected);
  MarkChanged();
  for (const Ref<Component>& component : affected) component->SyncState();
}

void SceneObject::SpreadActivation(std::vector<Ref<Component>>& affected) {
  const bool value = active && (!parent || parent->activeInScene);
  // When this object's state stays the same, nothing below it can change either. A child that is
  // itself inactive thus stops the spread when its parent is activated.
  if (activeInScene == value) return;
  activeInScene = value;
  for (const auto& component : components) affected.emplace_back(*component);
  for (const auto& child : children) child->SpreadActivation(affected);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object = this;
  // Must precede the move below, which leaves `component` empty.
  Scene::Current().added.emplace_back(*component);
  components.push_back(std::move(component));
  MarkChanged();
}

void SceneObject::SetPlace(const Place& value) { Change(place, value); }
void SceneObject::SetPivot(Vec2 pivot) { Change(place.pivot, pivot); }
void SceneObject::SetAnchoredPosition(Vec2 position) { Change(place.position, position); }
void SceneObject::SetSizeDelta(Vec2 delta) { Change(place.sizeDelta, delta); }
void SceneObject::SetScale(Vec2 value) { Change(scale, value); }
void SceneObject::SetRotation(float degrees) { Change(rotation, degrees); }

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
  Change(place.anchorMin, min);
  Change(place.anchorMax, max);
}

Insets SceneObject::Offsets() const {
  // The lower left corner, measured from the lower anchor. With pivot 0.5, position 10 and size
  // delta -40, low is 30 and high is -10, so left is 30 and right is 10.
  const Vec2 low = place.position - place.sizeDelta * place.pivot;
  const Vec2 high = low + place.sizeDelta;
  return {.left = low.x, .right = -high.x, .top = -high.y, .bottom = low.y};
}

void SceneObject::SetOffsets(Insets offsets) {
  // The size goes first, because the position below is computed from the new delta.
  SetSizeDelta(-offsets.Total());
  SetAnchoredPosition(Vec2{offsets.left, offsets.bottom} + place.sizeDelta * place.pivot);
}

Vec2 SceneObject::Size() const {
  // With both anchors at one point the parent's size has no influence, so the climb ends here.
  if (!parent || place.anchorMin == place.anchorMax) return place.sizeDelta;
  return parent->Size() * (place.anchorMax - place.anchorMin) + place.sizeDelta;
}

void SceneObject::SetSize(Vec2 size) {
  const Vec2 now = Size();
  // In a parent 1000 wide with anchors at 0 and 1, a width of 900 needs a delta of -100.
  const Vec2 delta = size - ParentRect().Size() * (place.anchorMax - place.anchorMin);
  // An axis that already fits keeps its exact delta, or rounding would make a still layout change for ever.
  SetSizeDelta({size.x == now.x ? place.sizeDelta.x : delta.x, size.y == now.y ? place.sizeDelta.y : delta.y});
}

SceneObject::Placement SceneObject::PlaceIn(const Rect& parentRect) const {
  // For a parent from 0 to 1000, anchors 0.25 and 0.75 span 250 to 750. With pivot 0.5, position
  // 20 and delta -100, the pivot lands at 520 and the width is 400.
  const Rect anchors{parentRect.At(place.anchorMin), parentRect.At(place.anchorMax)};
  return {RectOfSize(anchors.Size() + place.sizeDelta),
          Transform::From(anchors.At(place.pivot) + place.position, rotation, scale)};
}

Vec2 SceneObject::LocalPosition() const { return PlaceIn(ParentRect()).toParent.origin; }

void SceneObject::SetLocalPosition(Vec2 position) {
  const Rect parentRect = ParentRect();
  const Rect anchors{parentRect.At(place.anchorMin), parentRect.At(place.anchorMax)};
  // Solves PlaceIn for the position: its origin is the pivot's point between the anchors plus that
  // position.
  SetAnchoredPosition(position - anchors.At(place.pivot));
}

Transform SceneObject::ToScreen() const {
  const Transform toParent = PlaceIn(ParentRect()).toParent;
  return parent ? parent->ToScreen() * toParent : toParent;
}

void SceneObject::SetScreenPosition(Vec2 position) {
  // A local position is in the parent's coordinates, so the point goes through the parent's
  // transform, not this object's.
  SetLocalPosition(parent ? parent->ScreenToLocal(position) : position);
}

// By index throughout, since a layout (a list, say) may add to the tree.
void SceneObject::UpdateLayout() {
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i]->enabled) components[i]->OnBeforeLayout();
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i]->active) children[i]->UpdateLayout();
  }
  // The children have finished by now, so a component can fit the object to their sizes.
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i]->enabled) components[i]->OnLayout();
  }
}

}  // namespace engine
