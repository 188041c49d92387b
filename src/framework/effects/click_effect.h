// What a tap leaves behind.
#pragma once

#include <vector>

#include "engine/ui/image.h"

// A speck that drifts off, shrinking and fading, and then goes back to its pool.
class ClickEffect : public Component {
 public:
  Ref<Image> sprite;
  float moveSpeed = 0.1f;  // per frame
  float minSize = 0.1f;
  float maxSize = 0.3f;
  float sizeSpeed = 1;
  float colorSpeed = 1;
  std::vector<Color> colors;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  Vec2 direction;
};

// A burst of hearts, never quite the same twice.
class ClickEffect2 : public Component {
 public:
  Ref<SceneObject> heartParent;
  std::vector<Ref<SceneObject>> heartObjs;

 protected:
  void OnEnable() override;
};
