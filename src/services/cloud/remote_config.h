// The client of the remote configuration service: texts by key. Fetched values are kept, so that the next start has
// them before its own fetch has been answered.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/callback.h"

namespace services {

class RemoteConfig : public Tracked {
 public:
  using Values = std::map<std::string, std::string>;

  RemoteConfig(std::filesystem::path cacheFile, Values defaults);

  // The active value, else the default, else "".
  std::string Get(const std::string& key) const;
  // What is fetched has no effect until it is activated.
  void Fetch(const Owner& owner, std::function<void(bool succeeded)> done);
  void Activate();

 private:
  std::filesystem::path cacheFile;
  Values defaults;
  Values active;
  std::optional<Values> fetched;
};

}  // namespace services
