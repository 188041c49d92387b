// Steps the started routines. For the engine's own use: game code goes through `Component::StartRoutine`.
#pragma once

#include <memory>
#include <vector>

#include "engine/motion/routine.h"

inline namespace engine {

class RoutineScheduler {
 public:
  // `track` is given the handle before the routine's first step, in which it may already be stopped.
  RoutineHandle Start(Routine routine, const std::function<void(const RoutineHandle&)>& track);
  void Step() { Resume(false); }
  void StepEndOfFrame() { Resume(true); }
  void Clear() { runs.clear(); }

 private:
  void Resume(bool endOfFrame);

  std::vector<std::shared_ptr<RoutineRun>> runs;
};

}  // namespace engine
