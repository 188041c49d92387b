// The game's shared source of chance. A seed makes a run repeat; secrets do not come from here.
#pragma once

#include <cstdint>

inline namespace engine {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // From 0 up to, but not including, 1.
  static double Value();
  // From `min` up to, but not including, `end`; `min` when there is nothing between them.
  static int Range(int min, int end);
  static float Range(float min, float max);
};

}  // namespace engine
