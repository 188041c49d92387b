/*
 * Each routine waits, for a set time or for an animation to stop, and then recycles, hides or
 * destroys its object.
 */
#include "framework/effects/effect_lifetimes.h"

#include "engine/scene/template.h"

Routine ParticleSelfDespawn::Run() {
  particle->Play(state);
  // Asks only after a frame has passed, so the animation has a frame to get going.
  do {
    co_await NextFrame();
  } while (particle->IsPlaying());
  Pool::Recycle(Object());
}

Routine SelfDespawn::Run() {
  co_await Seconds(despawnTime);
  Pool::Recycle(Object());
}

Routine SelfDisActive::Run() {
  co_await Seconds(disActiveTime);
  SetActive(false);
}

Routine SelfRelase::Run() {
  co_await Seconds(destroyTime);
  Object().Destroy();
}
