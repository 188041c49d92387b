// One instance of each template that is asked for by its resource path.
#pragma once

#include <map>
#include <string>

#include "engine/scene/scene_object.h"

namespace Manager {

class Prefabs {
 public:
  // The instance is made at the first request. Throws for a path under which nothing is registered.
  template <class T>
  Ref<T> GetPrefab(const std::string& myPrefabPath, bool myForceActive) {
    return Instance(myPrefabPath, myForceActive).Get<T>();
  }

 private:
  SceneObject& Instance(const std::string& path, bool forceActive);

  std::map<std::string, Ref<SceneObject>> cloneContainer;
};

}  // namespace Manager
