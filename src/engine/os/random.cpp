/*
 * Draws all numbers from one 64-bit Mersenne Twister, which starts from the system's random device
 * until a seed is set.
 */
#include "engine/os/random.h"

#include <random>

#include "engine/scene/local.h"

inline namespace engine {
namespace {

struct Generator {
  std::mt19937_64 bits{std::random_device{}()};
};

}  // namespace

void Random::Seed(std::uint64_t seed) { Local<Generator>().bits.seed(seed); }

// Keeps the top 53 bits, which a double holds exactly, so rounding never yields 1.
double Random::Value() { return static_cast<double>(Local<Generator>().bits() >> 11) * 0x1p-53; }

int Random::Range(int min, int end) {
  // The distribution includes both its bounds.
  return end <= min ? min : std::uniform_int_distribution(min, end - 1)(Local<Generator>().bits);
}

float Random::Range(float min, float max) { return min + (max - min) * static_cast<float>(Value()); }

}  // namespace engine
