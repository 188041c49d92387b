// The engine's clocks, in seconds. Game time follows the time scale; real time does not.
#pragma once

#include <cstdint>

inline namespace engine {

class Time {
 public:
  static float Delta();
  static float RealDelta();
  static double Now();
  static double RealNow();
  static std::int64_t Frame();

  static float Scale();
  static void SetScale(float scale);

  // The calendar, as seconds since 1970 UTC. On a manual clock it moves with the frames.
  static double UnixNow();
  static void SetUnixNow(double seconds);

 private:
  friend class Engine;
  static void Advance(float realDelta);
};

}  // namespace engine
