// Base of the components of which the scene holds exactly one.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/local.h"
#include "engine/scene/scene.h"

template <class T>
class MonoSingleton : public Component {
 public:
  // Found among the active objects on first use and kept, active or not, until it is destroyed. None while the scene
  // has no T: this never creates one.
  static Ref<T> Ins() {
    Ref<T>& instance = Local<Cache>().instance;
    if (!instance) instance = Scene::FindActive<T>();
    return instance;
  }

 private:
  struct Cache {
    Ref<T> instance;
  };
};
