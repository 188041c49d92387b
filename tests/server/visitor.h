// A plain HTTP caller of the backend, independent of the game's own clients.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <array>

#include "server/server.h"
#include "server/socket.h"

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

// A connection of its own on loopback, from `from` (any of 127.0.0.0/8), for bytes that no HTTP client would send.
struct RawConnection {
  RawConnection(int port, const char* from = "127.0.0.1") : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in source{AF_INET, 0, {}};
    inet_pton(AF_INET, from, &source.sin_addr);
    const bool bound = bind(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0;
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    const timeval patience{.tv_sec = 10};
    setsockopt(socket.Descriptor(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    connected = bound && connect(socket.Descriptor(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  void Send(std::string_view bytes) const { send(socket.Descriptor(), bytes.data(), bytes.size(), MSG_NOSIGNAL); }

  // All that comes back until the backend closes the connection (or 10 s pass).
  std::string ReceiveAll() const {
    std::string answer;
    std::array<char, 4096> part{};
    for (ssize_t got = 0; (got = recv(socket.Descriptor(), part.data(), part.size(), 0)) > 0;)
      answer.append(part.data(), got);
    return answer;
  }

  backend::Socket socket;
  bool connected = false;
};

// Sends the bytes on a connection of its own, and returns all that comes back until the backend closes it.
inline std::string Exchange(int port, std::string_view bytes, const char* from = "127.0.0.1") {
  const RawConnection connection(port, from);
  if (!connection.connected) return "";
  connection.Send(bytes);
  return connection.ReceiveAll();
}

inline Visitor SignIn(const std::string& url, const std::string& method, const nlohmann::json& body = {}) {
  const auto answer = nlohmann::json::parse(Visitor{url}.Send("POST", "/auth/" + method, body.dump()).body);
  return {url, answer.value("uid", ""), answer.value("token", "")};
}

inline Visitor SignInAsNewStaff(backend::Server& server, const std::string& email) {
  server.AddStaff(email, "correct horse");
  return SignIn(server.Url(), "password", {{"email", email}, {"password", "correct horse"}});
}

}  // namespace test
