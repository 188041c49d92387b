// The version of this build.
#pragma once

#include <fmt/core.h>

#include <string>

namespace CoreSystem {

enum class DeployMarket { GooglePlay = 0, AppleAppStore = 1, OneStore = 2 };

namespace VersionInfo {

constexpr const char* version = "1.2.6";
// Google Play takes an update only when this number is higher than before, whatever `version`
// says.
constexpr int versionCode = 87;
constexpr int revision = 87;
constexpr DeployMarket targetMarket = DeployMarket::GooglePlay;

// Gives "1.2.6 (87)".
inline std::string ToStr() { return fmt::format("{} ({})", version, versionCode); }
// Gives "1.2.6 (87) r87".
inline std::string ToFullStr() { return fmt::format("{} r{}", ToStr(), revision); }

}  // namespace VersionInfo
}  // namespace CoreSystem
