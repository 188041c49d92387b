/*
 * Fills the service configuration from a TOML file and an optional server address. `Load` starts
 * from the local backend, applies the file and then the server address, so that the later source
 * wins. `SettingsOf` ties the file's keys to fields, and `Assign` checks and stores a value
 * according to the kind of its field. Anything unknown or malformed throws, and `Load` puts the
 * file's name in front of the message.
 */
#include "services/service_config.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <map>
#include <regex>
#include <stdexcept>
#include <variant>

#include "engine/scene/local.h"

namespace services {
namespace {

constexpr int kHighestPort = 65535;
constexpr char kNoticeList[] = "Notice/setting.json";

struct Address {
  std::string* url;
  // A folder gets a closing slash, because paths are appended to it directly.
  bool isFolder = false;
};
using Setting = std::variant<std::string*, int*, Address>;

struct Authority {
  std::string host;
  int port = 0;
};

// Returns the port that is written, else 443 for https and 80 for http. The whole text has to
// match, so an address with a blank in it is refused.
Authority ParseUrl(const std::string& url) {
  const std::regex form(R"(http(s?)://([\w.-]+)(?::(\d{1,5}))?(?:/\S*)?)");
  std::smatch match;
  if (std::regex_match(url, match, form)) {
    // Five digits at most keep `stoi` from overflowing, but still let 99999 through, hence the
    // range check below.
    const int port = match[3].matched ? std::stoi(match[3]) : match[1].length() > 0 ? 443 : 80;
    if (port > 0 && port <= kHighestPort) return {match[2], port};
  }
  throw std::runtime_error(fmt::format("'{}' is not an http:// or https:// address", url));
}

std::string AsFolder(std::string url) { return url.ends_with('/') ? url : url + '/'; }

// The pointers lead into `config`, so the map must not outlive it. A new setting has to be listed
// here, or `Apply` refuses its key. An `Address` is checked as a URL; a plain text, such as the
// store page, may be empty.
std::map<std::string, Setting> SettingsOf(ServiceConfig& config) {
  return {
      {"addresses.auth", Address{&config.authUrl, true}},
      {"addresses.database", Address{&config.databaseUrl, true}},
      {"addresses.content", Address{&config.contentUrl, true}},
      {"addresses.remote_config", Address{&config.remoteConfigUrl}},
      {"addresses.analytics", Address{&config.analyticsUrl}},
      {"addresses.connectivity", Address{&config.connectivityUrl}},
      {"addresses.notice_list", Address{&config.noticeListUrl}},
      {"addresses.store_page", &config.storePageUrl},
      {"pages.terms", &config.pages.terms},
      {"pages.terms_korean", &config.pages.termsKorean},
      {"pages.privacy", &config.pages.privacy},
      {"pages.privacy_korean", &config.pages.privacyKorean},
      {"time.host", &config.timeHost},
      {"time.port", &config.timePort},
      {"tables.version_folder", &config.tableVersionFolder},
      {"network.timeout_seconds", &config.timeoutSeconds},
      {"sign_in.google_web_client_id", &config.signIn.googleWebClientId},
      {"sign_in.facebook_app_id", &config.signIn.facebookAppId},
      {"ads.sdk_key", &config.ads.sdkKey},
      {"ads.rewarded_unit_id", &config.ads.rewardedUnitId},
      {"ads.interstitial_unit_id", &config.ads.interstitialUnitId},
      {"ads.banner_unit_id", &config.ads.bannerUnitId},
      {"offerwall.sdk_key", &config.offerwall.sdkKey},
      {"offerwall.placement", &config.offerwall.placement},
      {"game_data.url", Address{&config.gameData.url}},
      {"game_data.service_id", &config.gameData.serviceId},
      {"game_data.password", &config.gameData.password},
      {"game_data.encryption_key", &config.gameData.encryptionKey},
      {"game_data.iv", &config.gameData.iv},
  };
}

std::string TextOf(const toml::node& value, std::string_view key) {
  if (!value.is_string()) throw std::runtime_error(fmt::format("{} must be a text in quotes", key));
  return value.as_string()->get();
}

void Assign(const Setting& setting, const toml::node& value, std::string_view key) {
  if (auto* text = std::get_if<std::string*>(&setting)) {
    **text = TextOf(value, key);
  } else if (auto* address = std::get_if<Address>(&setting)) {
    const std::string url = TextOf(value, key);
    // Called for its exception alone; the result is not needed.
    ParseUrl(url);
    *address->url = address->isFolder ? AsFolder(url) : url;
  } else {
    // Anything but a TOML integer, 5.0 and "5" included, becomes 0 and fails the check below. That
    // range serves the timeout as well as the port.
    const int64_t number = value.value_exact<int64_t>().value_or(0);
    if (number < 1 || number > kHighestPort)
      throw std::runtime_error(fmt::format("{} must be a whole number from 1 to {}", key, kHighestPort));
    *std::get<int*>(setting) = static_cast<int>(number);
  }
}

void Apply(const toml::table& file, ServiceConfig& config) {
  // Must come first, wherever it stands in the file: it overwrites the backend's addresses, and
  // the single settings below then replace some of them.
  if (const toml::node* server = file.get("server")) config.UseServer(TextOf(*server, "server"));
  const auto settings = SettingsOf(config);
  for (const auto& [section, entries] : file) {
    if (section == "server") continue;
    if (!entries.is_table()) throw std::runtime_error(fmt::format("there is no setting {}", section.str()));
    for (const auto& [name, value] : *entries.as_table()) {
      const std::string key = fmt::format("{}.{}", section.str(), name.str());
      const auto setting = settings.find(key);
      if (setting == settings.end()) throw std::runtime_error(fmt::format("there is no setting {}", key));
      Assign(setting->second, value, key);
    }
  }
  // The loop may have moved the content folder, and a list without an address of its own follows
  // it.
  if (!file["addresses"]["notice_list"]) config.noticeListUrl = config.contentUrl + kNoticeList;
  // Until here the port is that of the backend, such as 47615. A time host named without a port
  // gets SNTP's usual 123 instead.
  if (file["time"]["host"] && !file["time"]["port"]) config.timePort = 123;
}

}  // namespace

ServiceConfig& ServiceConfig::Current() { return Local<ServiceConfig>(); }

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file, std::string_view serverUrl) {
  ServiceConfig config;
  if (!file.empty()) {
    if (!std::filesystem::is_regular_file(file))
      throw std::runtime_error(fmt::format("{}: no such file", file.string()));
    try {
      // `parse_error` is itself a `runtime_error`, so its handler has to stand first to keep the
      // line number in the message.
      Apply(toml::parse_file(file.string()), config);
    } catch (const toml::parse_error& error) {
      throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
  }
  // Coming last, it also replaces addresses that the file set one by one, and the time host and
  // port.
  if (!serverUrl.empty()) config.UseServer(serverUrl);
  return config;
}

std::string ServiceConfig::TableUrl(std::string_view file) const {
  // With the folder "v2", a.csv is at Table/v2/a.csv under the content folder; without one it is
  // at Table/a.csv, with no doubled slash.
  return fmt::format("{}Table/{}{}{}", contentUrl, tableVersionFolder, tableVersionFolder.empty() ? "" : "/", file);
}

void ServiceConfig::UseServer(std::string_view url) {
  // Parsed before any field is touched, so a bad URL leaves the configuration as it was.
  const Authority authority = ParseUrl(std::string(url));
  const std::string base = AsFolder(std::string(url));
  authUrl = base + "auth/";
  databaseUrl = base + "db/";
  contentUrl = base + "content/";
  remoteConfigUrl = base + "config";
  analyticsUrl = base + "analytics";
  connectivityUrl = base + "ping";
  noticeListUrl = contentUrl + kNoticeList;
  timeHost = authority.host;
  timePort = authority.port;
}

}  // namespace services
