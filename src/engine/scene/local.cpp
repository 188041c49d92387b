/*
 * Keeps the engine's per-type values in a table indexed by slot. Slot numbers last for the whole
 * process, while the values live between OpenLocals and DestroyLocals.
 */
#include "engine/scene/local.h"

#include <stdexcept>
#include <vector>

inline namespace engine {
namespace detail {
namespace {

struct Made {
  size_t slot;
  void (*destroy)(void*);
};

bool open = false;
size_t slotCount = 0;
std::vector<void*> values;
std::vector<Made> madeInOrder;

}  // namespace

size_t NewLocalSlot() { return slotCount++; }

void* FindLocal(size_t slot) {
  if (!open) throw std::logic_error("engine state is used while no engine exists");
  return slot < values.size() ? values[slot] : nullptr;
}

void* StoreLocal(size_t slot, void* value, void (*destroy)(void*)) {
  if (values.size() <= slot) values.resize(slot + 1);
  // A value whose constructor used another `Local` is recorded after it, and so destroyed before
  // it.
  madeInOrder.push_back({slot, destroy});
  return values[slot] = value;
}

void OpenLocals() { open = true; }

void DestroyLocals() {
  while (!madeInOrder.empty()) {
    const Made made = madeInOrder.back();
    // Removed before the call, because a destructor may append a new value, which this loop then
    // destroys too.
    madeInOrder.pop_back();
    made.destroy(values[made.slot]);
    values[made.slot] = nullptr;
  }
  open = false;
}

}  // namespace detail
}  // namespace engine
