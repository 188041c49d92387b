/*
 * Writes short TOML texts to a temporary folder and checks what ServiceConfig::Load makes of them:
 * which source of an address wins, and what an error message has to name.
 */
#include "services/service_config.h"

#include <gmock/gmock.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace test {
namespace {

using services::ServiceConfig;

// The unnamed stream closes at the end of its statement, so the text is on disk before it is read.
ServiceConfig Load(std::string_view text, std::string_view serverUrl = {}) {
  const TempDir folder;
  std::ofstream(folder / "services.toml") << text;
  return ServiceConfig::Load(folder / "services.toml", serverUrl);
}

TEST(ServiceConfigFile, SingleAddressesWinOverTheServerLineAndTheFlagOverBoth) {
  constexpr std::string_view kFile = R"(
    server = "https://play.example.com"
    addresses.content = "https://cdn.example.com/game"
    ads.sdk_key = "key")";
  const ServiceConfig hosted = Load(kFile);
  EXPECT_EQ(hosted.databaseUrl, "https://play.example.com/db/");
  EXPECT_EQ(hosted.noticeListUrl, "https://cdn.example.com/game/Notice/setting.json");

  // The flag beats even the file's own content address, and its trailing slash is not doubled. The
  // key is no address, so it stays.
  const ServiceConfig local = Load(kFile, "http://localhost:9000/");
  EXPECT_EQ(local.contentUrl, "http://localhost:9000/content/");
  EXPECT_EQ(local.timeHost, "localhost");
  EXPECT_EQ(local.timePort, 9000);
  EXPECT_EQ(local.ads.sdkKey, "key");
}

TEST(ServiceConfigFile, AMistakeIsNamed) {
  // 70000 and 99999 both exceed 65535, the highest port.
  const std::pair<const char*, const char*> mistakes[] = {
      {"server = ", "services.toml:1"},
      {"sever = \"http://a\"", "no setting sever"},
      {"ads.sdk = \"\"", "no setting ads.sdk"},
      {"ads.sdk_key = 5", "ads.sdk_key must be a text"},
      {"time.port = 70000", "time.port must be a whole number"},
      {"addresses.auth = \"file:///etc\"", "not an http"},
      {"server = \"http://a:99999\"", "not an http"},
  };
  for (const auto& mistake : mistakes)
    EXPECT_THAT([&] { Load(mistake.first); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(mistake.second)));
  // A missing file throws too, rather than yielding defaults.
  EXPECT_THROW(ServiceConfig::Load("no-such-file.toml"), std::runtime_error);
}

}  // namespace
}  // namespace test
