// Components that end an effect's life. Each starts waiting when its object is enabled, so again at every spawn.
#pragma once

#include <string>

#include "engine/motion/animator.h"

// Plays a particle animation and gives the object back to its pool when that has stopped.
class ParticleSelfDespawn : public Component {
 public:
  Ref<Animator> particle;
  std::string state;  // of the animator

 protected:
  void OnEnable() override { StartRoutine(Run()); }

 private:
  Routine Run();
};

class SelfDespawn : public Component {
 public:
  float despawnTime = 2;

 protected:
  void OnEnable() override { StartRoutine(Run()); }

 private:
  Routine Run();
};

class SelfDisActive : public Component {
 public:
  float disActiveTime = 3;

 protected:
  void OnEnable() override { StartRoutine(Run()); }

 private:
  Routine Run();
};

// For an object that no pool made: it is destroyed.
class SelfRelase : public Component {
 public:
  float destroyTime = 1;

 protected:
  void OnEnable() override { StartRoutine(Run()); }

 private:
  Routine Run();
};
