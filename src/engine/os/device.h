// What the game asks of the device and its operating system. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline namespace engine {

class Device {
 public:
  // Random, made on first use and kept in the data folder; clearing the preferences leaves it. A copy of the folder,
  // restored onto another device or set beside the first, makes an id of its own.
  static std::string Id();
  static std::string Model();
  static std::string Name();
  static std::string OperatingSystem();
  // A lower-case ISO 639 code such as "ko"; "en" when the system names none.
  static std::string Language();

  // Does nothing without a motor.
  static void Vibrate(int milliseconds = 400);
  static int VibrationCount();

  // Whether a network interface other than loopback is up; a headless engine says yes. Only a request can tell whether
  // a server answers, and one on this machine needs no network.
  static bool IsNetworkReachable();
  // Makes `IsNetworkReachable` give this answer from now on.
  static void OverrideNetworkReachable(bool reachable);

  // Hands an http, https or mailto address to the system; anything else is logged and gives false.
  static bool OpenUrl(std::string_view url);
  // A headless engine opens nothing and lists the addresses here instead.
  static const std::vector<std::string>& OpenedUrls();
};

}  // namespace engine
