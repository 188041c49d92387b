/*
 * Creates instances on demand under the scene root and hands out the same one per path until it is
 * destroyed.
 */
#include "core/prefabs.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace Manager {

SceneObject& Prefabs::Instance(const std::string& path, bool forceActive) {
  // An entry left empty by a failed load is tried again at the next request.
  Ref<SceneObject>& clone = cloneContainer[path];
  if (!clone) {
    const Template recipe = Template::Load(path);
    if (!recipe) throw std::invalid_argument("no template is registered as " + path);
    clone = recipe.Instantiate(engine::Scene::Root());
  }
  if (forceActive) clone->SetActive(true);
  return *clone;
}

}  // namespace Manager
