// Easing curves: each maps progress from 0 to 1 onto a value that starts at 0 and ends at 1.
#pragma once

#include <optional>
#include <string_view>

inline namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
  OutExpo,
};

float Eased(Ease ease, float progress);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
