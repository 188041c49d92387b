/*
 * Stands between a client and the backend on a loopback port, and lets a policy decide for each
 * parsed request whether it is dropped, answered here or passed on. Accept runs on its own thread
 * and gives each client a detached Serve thread, which gathers the request, asks Decide and then
 * answers or relays. One mutex guards the policy, the requests seen and the list of open
 * connections, which these threads share with the test. The destructor waits for that list to
 * empty, because detached threads cannot be joined.
 */
#include "tests/support/game/fault_proxy.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>

namespace test {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kRefusal =
    "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json\r\nContent-Length: 31\r\nConnection: close\r\n\r\n"
    "{\"error\":\"refused by the proxy\"}";
constexpr std::string_view kSignedOut =
    "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 25\r\nConnection: close\r\n\r\n"
    "{\"error\":\"not signed in\"}";

bool SendAll(int socket, std::string_view data) {
  while (!data.empty()) {
    const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would by
    // default end the whole test process. A send may take only a part of the data, hence the loop.
    if (sent <= 0) return false;
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Appends what arrives; false at the end of the stream or an error.
bool Receive(int socket, std::string& into) {
  std::array<char, 16384> buffer{};
  const ssize_t got = recv(socket, buffer.data(), buffer.size(), 0);
  if (got <= 0) return false;
  into.append(buffer.data(), static_cast<size_t>(got));
  return true;
}

std::string Lower(std::string text) {
  // The parameter is unsigned because tolower is undefined for negative values, which a plain char
  // can hold.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

struct ParsedHead {
  FaultProxy::Request request;
  std::string forwarded;  // the head as it goes to the backend
  size_t contentLength = 0;
  bool expectsContinue = false;
};

std::optional<ParsedHead> ParseHead(std::string_view head) {
  ParsedHead parsed;
  const size_t lineEnd = head.find("\r\n");
  const std::string_view first = head.substr(0, lineEnd);
  const size_t space = first.find(' '), secondSpace = first.rfind(' ');
  // The request needs two separate spaces: "GET /a HTTP/1.1" gives the method GET and the target
  // /a. In "GET /a" both searches find the same space, and the head is rejected.
  if (space == std::string_view::npos || secondSpace <= space) return std::nullopt;
  parsed.request.method = std::string(first.substr(0, space));
  parsed.request.target = std::string(first.substr(space + 1, secondSpace - space - 1));
  parsed.forwarded = std::string(first) + "\r\n";
  for (size_t at = lineEnd + 2; at < head.size();) {
    // The head comes without its closing blank line, so the last header has no line break after it
    // and ends at the size instead.
    const size_t end = std::min(head.find("\r\n", at), head.size());
    const std::string_view line = head.substr(at, end - at);
    at = end + 2;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string name = Lower(std::string(line.substr(0, colon)));
    std::string_view value = line.substr(colon + 1);
    while (value.starts_with(' ')) value.remove_prefix(1);
    if (name == "content-length") parsed.contentLength = std::stoul(std::string(value));
    if (name == "expect") {
      parsed.expectsContinue = Lower(std::string(value)) == "100-continue";
      // The header is not forwarded, because Serve itself tells the client to go on and sends the
      // backend head and body together.
      continue;
    }
    // One request a connection, so that each one meets the policy.
    if (name == "connection" || name == "proxy-connection") continue;
    parsed.forwarded += std::string(line) + "\r\n";
  }
  // Asks the backend to close after its answer; that close is what ends Pipe and the loop that
  // swallows a lost answer.
  parsed.forwarded += "Connection: close\r\n\r\n";
  return parsed;
}

int ConnectTo(int port) {
  const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(server);
    return -1;
  }
  return server;
}

// Copies each way until either side closes.
void Pipe(int client, int server) {
  std::array<pollfd, 2> ends{pollfd{.fd = client, .events = POLLIN}, pollfd{.fd = server, .events = POLLIN}};
  std::string chunk;
  for (;;) {
    // Waits without a time limit. The destructor's shutdown of the client socket wakes it.
    if (poll(ends.data(), ends.size(), -1) < 0) return;
    for (const pollfd& end : ends) {
      // Hang-ups and errors also set `revents`; Receive then returns false, which ends the relay.
      if (end.revents == 0) continue;
      chunk.clear();
      if (!Receive(end.fd, chunk) || !SendAll(end.fd == client ? server : client, chunk)) return;
    }
  }
}

}  // namespace

// Port 0 lets the system choose a free port, which Url reports.
FaultProxy::FaultProxy(const std::string& backendUrl) : listener(backend::Socket::ListenTcp("127.0.0.1", 0)) {
  const size_t colon = backendUrl.rfind(':');
  if (colon == std::string::npos) throw std::invalid_argument("a backend address names its port: " + backendUrl);
  backendPort = std::stoi(backendUrl.substr(colon + 1));
  // Started last, since a request may be served at once and needs `backendPort`.
  acceptor = std::thread(&FaultProxy::Accept, this);
}

FaultProxy::~FaultProxy() {
  // Set before the interrupt, so that Accept, once woken, sees it and returns instead of accepting
  // again. After the join no new connection can be added to `open`.
  ending = true;
  listener.Interrupt();
  acceptor.join();
  std::unique_lock lock(mutex);
  // Shutdown wakes a Serve thread that is blocked on the socket but leaves the descriptor for that
  // thread to close. The wait below releases the mutex, which `finish` needs.
  for (int connection : open) shutdown(connection, SHUT_RDWR);
  allClosed.wait(lock, [this] { return open.empty(); });
}

std::string FaultProxy::Url() const { return fmt::format("http://127.0.0.1:{}", listener.Port()); }

void FaultProxy::SetPolicy(Policy newPolicy) {
  const std::scoped_lock lock(mutex);
  policy = std::move(newPolicy);
}

void FaultProxy::SetWriteFault(Fault fault) {
  SetPolicy([fault](const Request& request) { return request.IsDatabaseWrite() ? fault : Fault::None; });
}

void FaultProxy::FaultNextWrites(Fault fault, int count, std::string part) {
  // The lambda keeps its own countdown, and only writes whose target contains `part` use it up:
  // with a count of 2, the first two matching writes get the fault and the third passes. Decide
  // calls it under the mutex, so concurrent requests cannot disturb the count.
  SetPolicy([fault, left = count, part = std::move(part)](const Request& request) mutable {
    if (left == 0 || !request.IsDatabaseWrite() || request.target.find(part) == std::string::npos) return Fault::None;
    --left;
    return fault;
  });
}

std::vector<FaultProxy::Request> FaultProxy::Seen() const {
  const std::scoped_lock lock(mutex);
  return seen;
}

FaultProxy::Fault FaultProxy::Decide(const Request& request) {
  const std::scoped_lock lock(mutex);
  // Recorded before the policy is asked, so Seen also lists requests that were then dropped or
  // refused.
  seen.push_back(request);
  return policy ? policy(request) : Fault::None;
}

void FaultProxy::Accept() {
  for (;;) {
    const int client = accept4(listener.Descriptor(), nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (ending) return;
      continue;
    }
    const std::scoped_lock lock(mutex);
    // Listed before its thread starts, so that `finish` finds the entry to erase and the
    // destructor knows of the connection.
    open.push_back(client);
    std::thread(&FaultProxy::Serve, this, client).detach();
  }
}

void FaultProxy::Serve(int client) {
  const auto finish = [&](int server = -1) {
    if (server >= 0) close(server);
    // Erasing and closing under one lock keeps the destructor from shutting down a descriptor
    // number that has since been reused.
    const std::scoped_lock lock(mutex);
    std::erase(open, client);
    close(client);
    allClosed.notify_all();
  };
  std::string received;
  size_t headEnd = std::string::npos;
  while ((headEnd = received.find(kHeadEnd)) == std::string::npos) {
    if (!Receive(client, received)) return finish();
  }
  std::optional<ParsedHead> head = ParseHead(std::string_view(received).substr(0, headEnd));
  if (!head) return finish();
  // Reading may have run past the head; those bytes are the start of the body.
  std::string body = received.substr(headEnd + kHeadEnd.size());
  // A client that sent this expectation may hold its body back until told to go on. Nothing is
  // sent if the body has already arrived.
  if (head->expectsContinue && body.size() < head->contentLength && !SendAll(client, "HTTP/1.1 100 Continue\r\n\r\n"))
    return finish();
  while (body.size() < head->contentLength) {
    if (!Receive(client, body)) return finish();
  }
  head->request.body = body;

  const Fault fault = Decide(head->request);
  // The client sees its connection close without an answer, and the backend never hears of the
  // request.
  if (fault == Fault::Fail) return finish();
  if (fault == Fault::Refuse || fault == Fault::SignedOut) {
    SendAll(client, fault == Fault::Refuse ? kRefusal : kSignedOut);
    return finish();
  }
  const int server = ConnectTo(backendPort);
  if (server < 0 || !SendAll(server, head->forwarded + body)) return finish(server);
  if (fault == Fault::LoseAnswer) {
    std::string answer;
    // Reads to the end of the backend's answer and discards it: the backend got the full request,
    // but the client cannot tell.
    while (Receive(server, answer)) {
    }
    return finish(server);
  }
  Pipe(client, server);
  finish(server);
}

}  // namespace test
