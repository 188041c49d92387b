// The look-up behind the `Ins()` of the framework's one-per-scene components.
#pragma once

#include "engine/scene/local.h"
#include "engine/scene/scene.h"

// The scene's T, active or not, searched for on first use. None while the scene has no T.
template <class T>
Ref<T> SceneInstance() {
  struct Cache {
    Ref<T> instance;
  };
  Ref<T>& instance = Local<Cache>().instance;
  if (!instance) instance = Scene::Root().GetInChildren<T>();
  return instance;
}
