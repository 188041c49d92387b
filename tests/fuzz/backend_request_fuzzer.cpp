// An input is "METHOD PATH\nBODY", sent by a signed-in player; "ME" in it stands for that player's id. Any request is
// served or refused with a 4xx, leaks no file from outside the content folder, and leaves another player's node alone.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "core/text_parsing.h"
#include "server/api.h"
#include "server/refusal.h"
#include "server/server.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr std::string_view kSecret = "not for players";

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
    const bool leaked = Send(me, words[0], words[1], body).find(kSecret) != std::string::npos;
    if (leaked || Send(other, "GET", OthersNode(), "").find(kSecret) == std::string::npos) std::abort();
  }

 private:
  std::string OthersNode() const { return "/db/Users/" + other["uid"].get<std::string>() + "/note.json"; }

  std::string Send(const nlohmann::json& session, const std::string& method, const std::string& path,
                   const std::string& body) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    if (!session.is_null()) request.set_header("Authorization", "Bearer " + session["token"].get<std::string>());
    httplib::Response response;
    try {
      api->Handle(request, response);
    } catch (const backend::Refusal& refusal) {
      if (refusal.status / 100 != 4) std::abort();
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
