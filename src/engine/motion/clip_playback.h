// One run of a clip on an object: the layers it added and the properties it drives. For the animator's own use.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/motion/animation_clip.h"

inline namespace engine {

class SceneObject;

class ClipPlayback {
 public:
  ClipPlayback(SceneObject& object, AnimationClip::Ptr clip);

  void Show(float at) const;
  // Removes the layers and puts the other targets back as they were.
  void Undo() const;

  const AnimationClip::Ptr clip;
  float time = 0;
  size_t nextEvent = 0;
  bool ended = false;

 private:
  struct Binding {
    const AnimationClip::Track* track;
    Ref<SceneObject> target;
  };

  void FindSprites();
  void Bind(SceneObject& object, const AnimationClip::Track& track);

  std::map<std::string, Sprite> sprites;
  std::map<std::string, Ref<SceneObject>> layers;
  std::vector<Binding> bindings;
  std::vector<Action> restorers;
};

}  // namespace engine
