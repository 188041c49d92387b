// Makes an attention badge throb twice every few seconds while it is shown.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

class AlertTween : public Component {
 public:
  Vec2 punchvec{0.1f, 0.1f};

 protected:
  void OnCreate() override;
  void OnEnable() override { sequence.Restart(); }
  void OnDisable() override { sequence.Pause(); }

 private:
  Sequence sequence;
};
