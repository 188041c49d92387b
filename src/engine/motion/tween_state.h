// The working parts behind a `Tween` handle, and the runner that moves them. For the engine's own use.
#pragma once

#include <optional>
#include <vector>

#include "engine/motion/tween.h"

inline namespace engine {

class TweenState {
 public:
  // Shows a point of the way, from 0 to 1 as eased.
  using Mover = std::function<void(float)>;
  // Reads the start value, when the tween starts.
  using Begin = std::function<Mover(bool relative)>;

  struct Entry {
    double at = 0;
    std::shared_ptr<TweenState> tween;
    bool done = false;
  };

  TweenState(Owner target, double duration, Begin begin);

  // Brings the tween to `time` since it was made; true once it is complete.
  bool Seek(double time);
  // Back to before the start, for the next loop of a sequence or a restart.
  void Rewind();
  double TotalSeconds() const;
  void Add(double at, const std::shared_ptr<TweenState>& tween);

  Owner target;
  double duration;
  double delay = 0;
  double elapsed = 0;
  double lastAppendedAt = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  std::int64_t madeInFrame;
  bool relative = false;
  bool realTime = false;
  bool paused = false;
  bool nested = false;
  bool over = false;
  Action onStart;
  Action onComplete;
  Action onKill;

 private:
  void Show(double position, bool backwards);
  void RewindEntries();

  Begin begin;
  Mover mover;
  std::vector<Entry> entries;  // of a sequence, in order of time
  std::int64_t loop = 0;
  bool started = false;
};

class TweenRunner {
 public:
  std::shared_ptr<TweenState> Add(const Owner& target, double duration, TweenState::Begin begin);
  void Step();
  void End(const std::shared_ptr<TweenState>& tween, bool complete);
  std::vector<std::shared_ptr<TweenState>> Of(const Owner& target) const;
  void Clear() { tweens.clear(); }

 private:
  std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace engine
