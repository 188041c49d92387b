// A plain HTTP caller of the backend, independent of the game's own clients.
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/server.h"

namespace test {

struct Visitor {
  std::string url;
  std::string uid;
  std::string token;  // empty: not signed in

  httplib::Response Send(const std::string& method, const std::string& path, const std::string& body = "",
                         httplib::Headers headers = {}) const {
    httplib::Client client(url);
    client.set_url_encode(false);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    request.headers = std::move(headers);
    if (!token.empty()) request.set_header("Authorization", "Bearer " + token);
    const httplib::Result result = client.send(request);
    return result ? *result : httplib::Response();
  }

  nlohmann::json Read(const std::string& path) const {
    return nlohmann::json::parse(Send("GET", "/db/" + path + ".json").body);
  }
  int Write(const std::string& path, const nlohmann::json& value) const {
    return Send("PUT", "/db/" + path + ".json", value.dump()).status;
  }
  std::string Node() const { return "Users/" + uid; }
};

inline Visitor SignIn(const std::string& url, const std::string& method, const nlohmann::json& body = {}) {
  const auto answer = nlohmann::json::parse(Visitor{url}.Send("POST", "/auth/" + method, body.dump()).body);
  return {url, answer.value("uid", ""), answer.value("token", "")};
}

inline Visitor SignInAsNewStaff(backend::Server& server, const std::string& email) {
  server.AddStaff(email, "correct horse");
  return SignIn(server.Url(), "password", {{"email", email}, {"password", "correct horse"}});
}

}  // namespace test
