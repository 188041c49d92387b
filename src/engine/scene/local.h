// State that would otherwise be static. `Local<T>()` is the one T of the running engine: made on first use and
// destroyed with the engine, after the scene, the newest first. Main thread only.
#pragma once

#include <cstddef>

inline namespace engine {
namespace detail {

size_t NewLocalSlot();
void* FindLocal(size_t slot);
void* StoreLocal(size_t slot, void* value, void (*destroy)(void*));
void OpenLocals();
void DestroyLocals();

}  // namespace detail

template <class T>
T& Local() {
  static const size_t slot = detail::NewLocalSlot();
  void* value = detail::FindLocal(slot);
  if (!value) value = detail::StoreLocal(slot, new T(), [](void* local) { delete static_cast<T*>(local); });
  return *static_cast<T*>(value);
}

}  // namespace engine
