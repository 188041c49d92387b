// Callbacks that cannot outlive what they act on, and events made of them.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/os/log.h"
#include "engine/scene/ref.h"

inline namespace engine {

using Action = std::function<void()>;

// Calls a callback that may be absent.
template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

// A callback that does nothing once `owner` is gone.
template <class Function>
auto Tie(const Owner& owner, Function function) {
  return [owner, function = std::move(function)](auto&&... args) mutable {
    if (owner.Exists()) function(std::forward<decltype(args)>(args)...);
  };
}

// The same for a method of `target` (`this` or a `Ref`), with any leading arguments bound.
template <class Target, class Method, class... Bound>
  requires std::is_member_function_pointer_v<Method>
auto Tie(const Target& target, Method method, Bound... bound) {
  return Tie(Owner(target), std::bind_front(method, &*target, std::move(bound)...));
}

template <class... Args>
class Event {
 public:
  template <class Function>
    requires(!std::is_member_function_pointer_v<Function>)
  void Add(const Owner& owner, Function function) {
    std::erase_if(listeners, [](const auto& listener) { return !listener->owner.Exists(); });
    listeners.push_back(std::make_shared<Listener>(owner, std::move(function)));
  }

  template <class Target, class Method, class... Bound>
    requires std::is_member_function_pointer_v<Method>
  void Add(const Target& target, Method method, Bound... bound) {
    Add(Owner(target), std::bind_front(method, &*target, std::move(bound)...));
  }

  void Remove(const Owner& owner) {
    std::erase_if(listeners, [&](const auto& listener) { return listener->removed = listener->owner == owner; });
  }

  void Clear() {
    for (const auto& listener : listeners) listener->removed = true;
    listeners.clear();
  }

  bool IsEmpty() const { return listeners.empty(); }

  // Each listener is checked again just before its call, since an earlier one may have removed it.
  void Raise(Args... args) const {
    for (const auto& listener : std::vector(listeners)) {
      if (listener->removed || !listener->owner.Exists()) continue;
      Guarded("an event handler", [&] { Call(listener->function, args...); });
    }
  }

 private:
  struct Listener {
    Owner owner;
    std::function<void(Args...)> function;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Listener>> listeners;
};

}  // namespace engine
