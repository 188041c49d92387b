// Knows whether the game is online, by fetching a page every few seconds.
#pragma once

#include <string>

#include "core/mono_singleton.h"

class NetworkManager : public MonoSingleton<NetworkManager> {
 public:
  bool isConnect = false;  // the last finished probe succeeded
  std::string networkUrl;  // empty: the configured page

  Routine CheckCor();
  Routine CheckNetwork();

 protected:
  void OnCreate() override;
  void OnApplicationPause(bool isPaused) override;
};
