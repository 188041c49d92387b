// Weak handles. A parent owns its children and an object its components; everything else holds a `Ref`.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <source_location>

inline namespace engine {

// Base of anything that a `Ref` can point to or a callback can be tied to.
class Tracked {
 public:
  Tracked() = default;
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Expire(); }

 protected:
  // From here on every `Ref` to this reads as none.
  void Expire() { *alive = false; }

 private:
  template <class T>
  friend class Ref;
  friend class Owner;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

[[noreturn]] void ThrowNone(const char* accessor);

// Reads as none once its target is destroyed. Using a none is an error that ends the running routine or handler.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <std::derived_from<T> U>
    requires std::derived_from<U, Tracked>
  Ref(U* target) : target(target), alive(target ? target->Tracked::alive : nullptr) {}
  template <std::derived_from<T> U>
    requires std::derived_from<U, Tracked>
  Ref(U& target) : Ref(&target) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : target(other.Get()), alive(other.alive) {}

  T* Get() const { return alive && *alive ? target : nullptr; }
  T& operator*() const {
    T* found = Get();
    if (!found) ThrowNone(std::source_location::current().function_name());
    return *found;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }

  // The same target as another class or interface, or none if it is not one.
  template <class U>
  Ref<U> As() const {
    Ref<U> cast;
    cast.target = dynamic_cast<U*>(Get());
    if (cast.target) cast.alive = alive;
    return cast;
  }

 private:
  template <class U>
  friend class Ref;
  friend class Owner;
  T* target = nullptr;
  std::shared_ptr<const bool> alive;
};

// Whatever a callback, tween or request belongs to: `this`, a reference or a `Ref`. It is dropped with its owner.
class Owner {
 public:
  Owner(const Tracked& owner) : alive(owner.alive) {}
  Owner(const Tracked* owner) : alive(owner ? owner->alive : nullptr) {}
  template <class T>
  Owner(const Ref<T>& owner) : alive(owner.alive) {}

  // For work that belongs to nothing shorter-lived than the engine.
  static Owner Engine();

  bool Exists() const { return alive && *alive; }
  bool operator==(const Owner&) const = default;

 private:
  std::shared_ptr<const bool> alive;
};

}  // namespace engine
