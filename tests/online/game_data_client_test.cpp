/*
 * Checks the client that saves and loads a player's progress over HTTP, and the encryption behind
 * its request key. The fixture runs a small HTTP server on a thread of its own, which records the
 * last request and answers with whatever status and body the test has set. Ask sends one request
 * through the client and waits for its callback, so a test sets the answer first, asks, and then
 * looks at what was received.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "online/game_data/encryption.h"
#include "online/game_data/user_game_data_container.h"
#include "services/service_config.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Orvendel::API::UserGameData;

// Both ciphertexts were made with: openssl enc -aes-256-cbc -K SHA256_OF_PASSWORD -iv IV -base64
constexpr const char* kIv = "000102030405060708090a0b0c0d0e0f";
constexpr const char* kPassword = "123456";
constexpr const char* kServiceKey = "IcIPBOsaGrnn1Ap6Eoo8lxUff9E3BdSAXxsVDveZlRo=";
constexpr const char* kServiceId = "3f2b8c1e-0000-4000-8000-123456789abc";
constexpr const char* kRequestKey = "MRTHqR9hKqB/Lkavq68ixMBnX7hWsfbgxG1qaPx459S4YGgTQK6wuI3acNOPYFAA";

TEST(Encryption, MatchesOpenSslAndRefusesWhatDoesNotDecipher) {
  const Orvendel::Library::Encryption encryption(kIv);
  // The two steps form a chain: the configured password opens the service key, and the text found
  // there encrypts the service id into the request key. The save test below expects that same key
  // in the body.
  EXPECT_EQ(encryption.Decrypt(kServiceKey, kPassword), "service password");
  EXPECT_EQ(encryption.Encrypt(kServiceId, "service password"), kRequestKey);
  EXPECT_THROW(encryption.Decrypt("not Base64!", kPassword), std::invalid_argument);
  EXPECT_THROW(encryption.Decrypt(kServiceKey, "654321"), std::invalid_argument);
}

class GameDataClient : public test::EngineTest {
 protected:
  GameDataClient() {
    // Path, content type and body are joined with spaces, so that one string comparison can cover
    // all three.
    peer.Post("/.*", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex);
      received = request.path + " " + request.get_header_value("Content-Type") + " " + request.body;
      response.status = status;
      response.set_header("Connection", "close");
      response.body = body;
    });
    // One request per connection, so that no server thread is left waiting on an open connection
    // when StopPeer joins the listener.
    peer.set_keep_alive_max_count(1);
    // The system picks a free port. It has to be bound before the configuration below can name it.
    const int port = peer.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { peer.listen_after_bind(); });
    while (!peer.is_running()) std::this_thread::yield();
    services::ServiceConfig::Current().gameData = {fmt::format("http://127.0.0.1:{}", port), kServiceId, kPassword,
                                                   kServiceKey, kIv};
  }
  // A std::thread that is still joinable when destroyed ends the process, and the handler uses
  // this fixture's members, so the server must be stopped first.
  ~GameDataClient() override { StopPeer(); }

  void StopPeer() {
    peer.stop();
    // NamesEachResult stops the server itself and the destructor does so again; the second time
    // there is nothing left to join.
    if (listener.joinable()) listener.join();
  }

  // Saves when given a text and loads otherwise. The callback writes to a local variable, so the
  // function must not return before the answer has come.
  ResponseData Ask(const std::optional<std::string>& textToSave = {}) {
    std::optional<ResponseData> answer;
    const auto keep = [&](const ResponseData& data) { answer = data; };
    textToSave ? client.Save(*textToSave, keep) : client.Load(keep);
    test::WaitUntil("the answer", [&] { return answer.has_value(); });
    return *answer;
  }

  UserGameDataContainer client;
  httplib::Server peer;
  std::thread listener;
  std::mutex mutex;
  int status = 200;
  std::string body = R"({"ResultCode":0,"Description":"","GameData":"kept"})";
  std::string received;
};

TEST_F(GameDataClient, SendsItsMembersInOrderAndLogsNoSecret) {
  client.SetAccount("me@example.com", "my secret");
  Ask("progress");
  // The raw text is compared, not parsed JSON, so the order of the members counts.
  EXPECT_THAT(received,
              testing::StartsWith(fmt::format(
                  R"(/v1/userGameData/save/ application/json {{"GameServiceId":"{}","AppUUID":")", kServiceId)));
  EXPECT_THAT(
      received,
      testing::HasSubstr(fmt::format(
          R"("Email":"me@example.com","Password":"my secret","GameData":"progress","Key":"{}","KeyID":17,"DeviceInfo":{{"DeviceModel":)",
          kRequestKey)));

  EXPECT_EQ(Ask().GameData, "kept");
  EXPECT_THAT(received, testing::StartsWith("/v1/userGameData/load/"));
  // A load must leave the member out altogether, not send it empty.
  EXPECT_THAT(received, testing::Not(testing::HasSubstr("\"GameData\"")));
  for (const char* secret : {"my secret", kPassword, kServiceKey, kRequestKey}) EXPECT_FALSE(log.Contains(secret));
}

TEST_F(GameDataClient, NamesEachResult) {
  // A known code gives its name and an unknown one its number. A body without a readable code is a
  // RESPONSE_ERROR, even with status 200, while status 500 gives HTTP_ERROR.
  const std::tuple<int, const char*, const char*> answers[] = {{200, R"({"ResultCode":5})", "InvalidAccount"},
                                                               {200, R"({"ResultCode":42})", "42"},
                                                               {200, "<html>", "RESPONSE_ERROR"},
                                                               {200, "{}", "RESPONSE_ERROR"},
                                                               {204, "", "RESPONSE_ERROR"},
                                                               {500, "", "HTTP_ERROR"}};
  for (const auto& [answerStatus, answerBody, name] : answers) {
    status = answerStatus;
    body = answerBody;
    EXPECT_EQ(NameOf(Ask().ResultCode), name) << answerStatus << " " << answerBody;
  }
  StopPeer();
  EXPECT_EQ(Ask().ResultCode, ResultCode::NETWORK_ERROR);
  // The server is still down, so getting INTERNAL_ERROR here instead of NETWORK_ERROR shows that
  // the empty configuration decides the result.
  services::ServiceConfig::Current().gameData = {};
  EXPECT_EQ(Ask().ResultCode, ResultCode::INTERNAL_ERROR);
}

}  // namespace
