// What the backend keeps in its data folder.
#pragma once

#include <filesystem>

namespace backend {

inline constexpr char kAccountsFile[] = "accounts.sqlite";
inline constexpr char kDatabaseFile[] = "database.sqlite";
inline constexpr char kRemoteConfigFile[] = "remote-config.json";
inline constexpr char kAnalyticsFile[] = "analytics.log";

// Returns `folder`, which is created for its owner alone when it is missing.
inline std::filesystem::path MakeDataFolder(const std::filesystem::path& folder) {
  if (std::filesystem::create_directories(folder))
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  return folder;
}

}  // namespace backend
