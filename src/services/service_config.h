// Every address and key of the outside world. The defaults point at the local backend; no key has a built-in value.
// services.example.toml shows the file that sets them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace services {

inline constexpr std::string_view kLocalBackendUrl = "http://127.0.0.1:47615";

struct ServiceConfig {
  // The running game's configuration; assign to it before the scene is built.
  static ServiceConfig& Current();

  // Reads `file` unless it is empty, then lets `serverUrl`, unless it is empty, override the backend's addresses.
  // Throws std::runtime_error, with one line fit to show, for a file, key, value or URL that is wrong.
  static ServiceConfig Load(const std::filesystem::path& file, std::string_view serverUrl = {});

  ServiceConfig() { UseServer(kLocalBackendUrl); }
  // Points every address that a quorinel-server answers at the one at `url`.
  void UseServer(std::string_view url);
  // Where a published table file is, the version folder included.
  std::string TableUrl(std::string_view file) const;

  std::string authUrl;      // ends in "/"
  std::string databaseUrl;  // ends in "/"
  std::string contentUrl;   // ends in "/"; holds Table/, Bundles/ and Notice/
  std::string remoteConfigUrl;
  std::string analyticsUrl;
  std::string connectivityUrl;
  std::string noticeListUrl;
  std::string timeHost;  // SNTP
  int timePort = 123;

  std::string storePageUrl;        // where an outdated app sends the player
  std::string tableVersionFolder;  // a folder under Table/; empty for none
  int timeoutSeconds = 10;         // after which an operation that someone waits for fails

  // Empty for the pages that are published with the content.
  struct {
    std::string terms;
    std::string termsKorean;
    std::string privacy;
    std::string privacyKorean;
  } pages;

  struct {
    std::string googleWebClientId;
    std::string facebookAppId;
  } signIn;

  struct {
    std::string sdkKey;
    std::string rewardedUnitId;
    std::string interstitialUnitId;
    std::string bannerUnitId;
  } ads;

  struct {
    std::string sdkKey;
    std::string placement;
  } offerwall;

  struct {
    std::string url;
    std::string serviceId;
    std::string password;
    std::string encryptionKey;  // Base64; enciphered with `password`
    std::string iv;             // the cipher's initialisation vector: 32 hexadecimal digits
  } gameData;
};

}  // namespace services
