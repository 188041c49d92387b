// An input is "METHOD PATH\nBODY", sent by a signed-in player; "ME" in it stands for that player's id. Any request is
// served or refused with a 4xx, a refusal leaves the player's node as it was, and another player's node is left alone.
// The secret lies in a file outside the content folder and in that other node. An answer may hold it only as often as
// the request's body and the player's own node did, since a player may send that text, store it and read it back.
#include <nlohmann/json.hpp>

#include <fstream>

#include "core/text_parsing.h"
#include "server/api.h"
#include "server/refusal.h"
#include "server/server.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::string_view kSecret = "not for players";

size_t CopiesOfTheSecret(std::string_view text) {
  size_t copies = 0;
  for (size_t at = text.find(kSecret); at != std::string_view::npos; at = text.find(kSecret, at + kSecret.size()))
    ++copies;
  return copies;
}

class Backend {
 public:
  Backend() {
    create_directories(folder / "content");
    create_directories(folder / "data");
    std::ofstream(folder / "secret") << kSecret;
    api.emplace(
        backend::ServerOptions{.dataDir = folder / "data", .contentDir = folder / "content", .localProviders = true});
    me = nlohmann::json::parse(Send({}, "POST", "/auth/anonymous", "{}"));
    other = nlohmann::json::parse(Send({}, "POST", "/auth/anonymous", "{}"));
    Send(other, "PUT", OthersNode(), nlohmann::json(kSecret).dump());
  }

  void Try(const std::string& input) {
    const std::string text =
        ReplaceAll(ReplaceAll(input, "OTHER", other["uid"].get<std::string>()), "ME", me["uid"].get<std::string>());
    const size_t lineEnd = std::min(text.find('\n'), text.size());
    const std::vector<std::string> words = Split(text.substr(0, lineEnd), ' ');
    if (words.size() != 2) return;
    const std::string body = text.substr(lineEnd);
    const std::string ownBefore = Send(me, "GET", OwnNode(), "");
    bool refused = false;
    const std::string answer = Send(me, words[0], words[1], body, &refused);
    const bool leaked = CopiesOfTheSecret(answer) > CopiesOfTheSecret(body) + CopiesOfTheSecret(ownBefore);
    if (leaked || (refused && Send(me, "GET", OwnNode(), "") != ownBefore)) std::abort();
    if (Send(other, "GET", OthersNode(), "").find(kSecret) == std::string::npos) std::abort();
  }

 private:
  std::string OwnNode() const { return "/db/Users/" + me["uid"].get<std::string>() + ".json"; }
  std::string OthersNode() const { return "/db/Users/" + other["uid"].get<std::string>() + "/note.json"; }

  std::string Send(const nlohmann::json& session, const std::string& method, const std::string& path,
                   const std::string& body, bool* refused = nullptr) {
    backend::HttpRequest request{.method = method, .path = path, .body = body, .remoteAddress = "127.0.0.1"};
    if (!session.is_null())
      request.headers.emplace_back("Authorization", "Bearer " + session["token"].get<std::string>());
    backend::HttpAnswer response;
    try {
      api->Handle(request, response);
    } catch (const backend::Refusal& refusal) {
      if (refusal.status / 100 != 4) std::abort();
      if (refused) *refused = true;
    }
    return response.body;
  }

  test::TempDir folder;
  std::optional<backend::Api> api;
  nlohmann::json me;
  nlohmann::json other;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static Backend backend;
  backend.Try({reinterpret_cast<const char*>(data), size});
  return 0;
}
