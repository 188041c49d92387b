/*
 * Turns an easing's name into an `Ease` and an `Ease` into a curve, both through the table
 * kCurves, whose index is the enum's value. A new easing therefore has to take the same place in
 * the enum and in the table. Out and InOut derive their variants from an In curve.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>

inline namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Linear(float t) { return t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }

float Back(float t) {
  constexpr float kOvershoot = 1.7f;
  // Dips below zero before it rises: 0.25 * (1.35 - 1.7) = -0.0875 at t = 0.5, and 2.7 - 1.7 = 1
  // at the end.
  return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

// A ball that bounces three times, each lower than the last.
float BounceOut(float t) { return 1 - std::abs(std::cos(t * t * kPi * 3.5f)) * (1 - t) * (1 - t); }
float ElasticOut(float t) { return 1 - std::exp2(-10 * t) * std::cos(t * kPi * 20 / 3); }
float ExpoOut(float t) { return 1 - std::exp2(-10 * t); }

template <float (*in)(float)>
float Out(float t) {
  // The In curve turned by half a circle: Out<Quad>(0.25) is 1 - 0.75 * 0.75 = 0.4375.
  return 1 - in(1 - t);
}

template <float (*in)(float)>
float InOut(float t) {
  // Two half-sized copies that meet at 0.5: InOut<Quad> gives 0.125 at 0.25 and 0.875 at 0.75.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

struct Curve {
  std::string_view name;
  float (*at)(float);
};

// In the order of `Ease`.
constexpr auto kCurves = std::to_array<Curve>({
    {"Linear", Linear},
    {"InSine", Sine},
    {"OutSine", Out<Sine>},
    {"InOutSine", InOut<Sine>},
    {"InQuad", Quad},
    {"OutQuad", Out<Quad>},
    {"InOutQuad", InOut<Quad>},
    {"InCubic", Cubic},
    {"OutCubic", Out<Cubic>},
    {"InOutCubic", InOut<Cubic>},
    {"InBack", Back},
    {"OutBack", Out<Back>},
    {"InOutBack", InOut<Back>},
    {"OutBounce", BounceOut},
    {"OutElastic", ElasticOut},
    {"OutExpo", ExpoOut},
});

}  // namespace

float Eased(Ease ease, float progress) {
  if (progress <= 0) return 0;
  // Pins the end, which not every curve hits: ExpoOut(1) is 1 - 2^-10, about 0.999.
  if (progress >= 1) return 1;
  return kCurves.at(static_cast<size_t>(ease)).at(progress);
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (size_t i = 0; i < kCurves.size(); ++i) {
    if (kCurves[i].name == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
