// Follows one node of the cloud database over an event stream, for as long as it exists. Made by DatabaseRef::Watch.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/callback.h"
#include "services/cloud/wire.h"

namespace services {

class DatabaseWatch : public Tracked {
 public:
  DatabaseWatch(std::string url, std::string token, std::function<void(const nlohmann::json&)> onValue);

 private:
  void Connect();
  void Receive(std::string_view chunk);
  void HandleLine(std::string_view line);

  std::string url;
  std::string token;
  std::function<void(const nlohmann::json&)> onValue;
  std::optional<nlohmann::json> lastValue;
  std::string unfinishedLine;
  std::string eventName;
  bool wantsConnection = true;
  Backoff backoff;
};

}  // namespace services
