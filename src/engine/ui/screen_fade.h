// Covers its object's rectangle with a colour and uncovers it again, plainly or in a pattern. It takes no input.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/graphics/color.h"
#include "engine/motion/tween.h"
#include "engine/scene/component.h"

inline namespace engine {

// The values are indices into `kFadePatternNames`.
enum class FadePattern { Plain, Iris, Blinds, Wipe, Dissolve };
inline constexpr std::array<std::string_view, 5> kFadePatternNames{"Plain", "Iris", "Blinds", "Wipe", "Dissolve"};

struct FadeParameters {
  int count = 10;          // Blinds: slats; Dissolve: cells across
  float angle = 0;         // Blinds and Wipe: where the edge travels, in degrees anticlockwise from rightwards
  float softness = 0.15f;  // the share of the way that the blurred edge takes up
};

struct FadeSlot {
  FadePattern pattern = FadePattern::Plain;
  FadeParameters parameters;
};

class ScreenFade : public Component {
 public:
  Color color = kBlack;
  float duration = 1;  // seconds of game time
  // The patterns of the slots in use are laid over each other.
  std::array<std::optional<FadeSlot>, 3> slots{FadeSlot{}};

  // Each goes on from the present coverage and calls `done` once, on a later frame and never from within this
  // call. When another fade takes over, `done` is called without waiting for that one.
  void Cover(Action done = {});
  void Uncover(Action done = {});

  // From 0, clear, to 1, covered.
  float Coverage() const { return coverage; }
  bool IsFading() const { return static_cast<bool>(fade); }

 protected:
  void Draw(DrawList& list, const DrawState& state) override;

 private:
  void Start(float target, Action done);

  float coverage = 0;
  Tween fade;
  Action whenDone;
};

}  // namespace engine
