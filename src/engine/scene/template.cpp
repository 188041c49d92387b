/*
 * Keeps templates by path and builds object trees from them, and reuses the trees that a pool has
 * made. An instance is built below an inactive shelf object and carries a component with its
 * template and its first place, scale and rotation. Spawning takes such an instance from the shelf
 * and restores those values; recycling puts it back. The registry and the shelf are both reached
 * through `Local`.
 */
#include "engine/scene/template.h"

#include <map>
#include <stdexcept>

#include "engine/scene/local.h"
#include "engine/scene/scene.h"

inline namespace engine {
namespace {

struct Registry {
  std::map<std::string, Template, std::less<>> byPath;
};

// Marks a pool's instance, and remembers how it was built.
struct Pooled : Component {
  Template recipe;
  Place place;
  Vec2 scale;
  float rotation = 0;
};

struct PoolState {
  Ref<SceneObject> shelf;
};

// Inactive, so that an instance sleeps until its first spawn.
SceneObject& Shelf() {
  Ref<SceneObject>& shelf = Local<PoolState>().shelf;
  if (!shelf) {
    SceneObject& holder = Scene::Root().AddChild("Pool");
    holder.SetTag(std::string(Pool::kTag));
    shelf = holder.AddChild("Idle");
    shelf->SetActive(false);
  }
  return *shelf;
}

std::vector<SceneObject*> IdleInstances(const Template& recipe) {
  std::vector<SceneObject*> idle;
  for (const auto& child : Shelf().Children()) {
    const Ref<Pooled> pooled = child->Get<Pooled>();
    // Templates are equal when they share one recipe, not when their names match.
    if (pooled && pooled->recipe == recipe) idle.push_back(child.get());
  }
  return idle;
}

SceneObject& MakeInstance(const Template& recipe) {
  SceneObject& object = recipe.Instantiate(Shelf());
  object.SetActive(false);
  auto& pooled = object.Add<Pooled>();
  pooled.recipe = recipe;
  // Recorded right after building, before a user can move or scale the object; each spawn restores
  // these values.
  pooled.place = object.GetPlace();
  pooled.scale = object.Scale();
  pooled.rotation = object.Rotation();
  return object;
}

}  // namespace

void Template::Register(const std::string& path, Template recipe) {
  // A second registration under a path replaces the first. Idle instances of the replaced template
  // do not match the new one.
  Local<Registry>().byPath[path] = std::move(recipe);
}

Template Template::Load(std::string_view path) {
  const auto& byPath = Local<Registry>().byPath;
  const auto found = byPath.find(path);
  return found == byPath.end() ? Template() : found->second;
}

std::vector<Template> Template::LoadAll(std::string_view folder) {
  std::vector<Template> found;
  for (const auto& [path, recipe] : Local<Registry>().byPath) {
    if (path.starts_with(folder)) found.push_back(recipe);
  }
  return found;
}

const Template::Recipe& Template::Checked() const {
  if (!recipe) throw std::logic_error("a template is none");
  return *recipe;
}

const std::string& Template::Name() const { return Checked().name; }

SceneObject& Template::Instantiate(SceneObject& parent) const {
  SceneObject& object = Checked().build(parent);
  object.Wake();
  return object;
}

void Pool::Prepare(const Template& recipe, int count) {
  // Counts idle instances only, not spawned ones. With 3 idle, a `count` of 5 makes 2 more, and a
  // `count` of 2 makes none.
  for (auto made = std::ssize(IdleInstances(recipe)); made < count; ++made) MakeInstance(recipe);
}

SceneObject& Pool::Spawn(const Template& recipe, SceneObject& parent) {
  const std::vector<SceneObject*> idle = IdleInstances(recipe);
  SceneObject& object = idle.empty() ? MakeInstance(recipe) : *idle.front();
  const Ref<Pooled> built = object.Get<Pooled>();
  object.SetActive(false);
  object.SetParent(parent);
  object.SetPlace(built->place);
  object.SetScale(built->scale);
  object.SetRotation(built->rotation);
  // Comes last, so that the components wake to the final parent, place, scale and rotation.
  object.SetActive(true);
  return object;
}

void Pool::Recycle(SceneObject& object) {
  // `Destroy` waits for the end of the frame, so this also takes an object that is no pool's out
  // of the scene at once.
  object.SetActive(false);
  if (object.Get<Pooled>()) {
    object.SetParent(Shelf());
  } else {
    object.Destroy();
  }
}

}  // namespace engine
