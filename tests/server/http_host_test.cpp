#include <fmt/core.h>
#include <gmock/gmock.h>

#include <list>

#include "server/request_head.h"
#include "tests/server/server_fixture.h"

namespace test {
namespace {

using nlohmann::json;
using testing::HasSubstr;
using testing::StartsWith;
using BackendHost = ServerFixture;

// Each would let the backend and a proxy in front of it, or two requests on one connection, read different requests
// from the same bytes. The hidden PUT must never be carried out.
TEST_F(BackendHost, RefusesFramingThatItWouldHaveToGuessAtAndClosesTheConnection) {
  const Visitor player = NewPlayer();
  ASSERT_EQ(player.Write(player.Node() + "/gem", 3), 200);
  const std::string target =
      fmt::format("/db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}", player.Node(), player.token);
  const std::string hidden = "PUT " + target + "\r\nContent-Length: 1\r\n\r\n9";
  const auto put = [&](const std::string& headers, const std::string& body) {
    return "PUT " + target + "\r\n" + headers + "\r\n" + body;
  };
  const std::string chunkedHidden = fmt::format("{:x}\r\n{}\r\n0\r\n\r\n", hidden.size(), hidden);

  const std::pair<std::string, int> requests[] = {
      {put("Transfer-Encoding: gzip, chunked\r\n", chunkedHidden), 501},
      {put("Transfer-Encoding: identity\r\n", "9"), 501},
      {put("Transfer-Encoding: chunked, chunked\r\n", chunkedHidden), 400},
      {put("Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n", chunkedHidden), 501},
      {put("Transfer-Encoding: chunked\r\nContent-Length: 3\r\n", chunkedHidden), 400},
      {put("Content-Length: 1\r\nContent-Length: 2\r\n", "9" + hidden), 400},
      {put("Content-Length: 1, 2\r\n", "9" + hidden), 400},
      {put("Content-Length: -1\r\n", "9" + hidden), 400},
      {put("Content-Length : 1\r\n", "9" + hidden), 400},
      {put("Content-Length: 1\r\n continued: 1\r\n", "9" + hidden), 400},
      {put("X-Bare: a\rContent-Length: 1\r\n", "9" + hidden), 400},
      {"PUT " + target + "\nContent-Length: 1\n\n9" + hidden, 400},
      {fmt::format("GET {}\r\nContent-Length: {}\r\n\r\n{}", target, hidden.size(), hidden), 400},
      {fmt::format("DELETE {}\r\nContent-Length: {}\r\n\r\n{}", target, hidden.size(), hidden), 400},
      {"GET " + target + "\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedHidden, 400},
  };
  for (const auto& [request, status] : requests) {
    SCOPED_TRACE(request.substr(request.find("\r\n", 20) + 2, 60));
    const std::string answer = Exchange(server.Port(), request);
    EXPECT_THAT(answer, StartsWith(fmt::format("HTTP/1.1 {} ", status)));
    EXPECT_THAT(answer, HasSubstr("\r\nConnection: close\r\n"));
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    EXPECT_EQ(player.Read(player.Node() + "/gem"), 3);
  }

  // What is sound is still served: lengths that agree, a chunked body, and pipelined requests.
  EXPECT_THAT(Exchange(server.Port(), put("Content-Length: 1, 1\r\nConnection: close\r\n", "4")),
              StartsWith("HTTP/1.1 200 "));
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 4);
  EXPECT_THAT(
      Exchange(server.Port(), put("Transfer-Encoding: Chunked\r\nConnection: close\r\n", "1\r\n5\r\n0\r\n\r\n")),
      StartsWith("HTTP/1.1 200 "));
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 5);
  const std::string twoRequests =
      Exchange(server.Port(), put("Content-Length: 1\r\n", "6") + "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_THAT(twoRequests, testing::AllOf(StartsWith("HTTP/1.1 200 "), HasSubstr("quorinel")));
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 6);
}

TEST_F(BackendHost, CapsTheRequestLineAndHeadersWhileServingOthers) {
  const std::string longHeader = "GET /ping HTTP/1.1\r\nX-Long: " + std::string(backend::kMaxHeadBytes, 'a');
  const std::string longLine = "GET /ping?" + std::string(backend::kMaxHeadBytes, 'a');
  for (const std::string& start : {longHeader, longLine}) {
    // The header never ends: the refusal must come while more is still on its way.
    const RawConnection endless(server.Port());
    endless.Send(start);
    EXPECT_EQ(stranger.Send("GET", "/ping").body, "quorinel\n");
    endless.Send(std::string(backend::kMaxHeadBytes, 'a'));
    EXPECT_THAT(endless.ReceiveAll(), StartsWith("HTTP/1.1 431 "));
  }
  const std::string justFits = "GET /ping HTTP/1.1\r\nX-Long: " + std::string(backend::kMaxHeadBytes - 100, 'a') +
                               "\r\nConnection: close\r\n\r\n";
  EXPECT_THAT(Exchange(server.Port(), justFits), HasSubstr("quorinel"));
}

// A backend with small limits, so that a few connections reach them.
class BackendHostLimits : public testing::Test {
 protected:
  static backend::Limits Small(double requestSeconds) {
    backend::Limits limits;
    limits.connections = 6;
    limits.connectionsPerAddress = 3;
    limits.requestSeconds = requestSeconds;
    limits.idleSeconds = 600;
    return limits;
  }
  TempDir data;
  backend::Server server{{.dataDir = data.Path(), .limits = Small(0.3)}};
  backend::Server patient{{.dataDir = data / "patient", .limits = Small(0.5)}};
};

// A request's head has a deadline of its own, however patient the connection's idle time is.
TEST_F(BackendHostLimits, AHeadThatIsNotFinishedInTimeIsCutOff) {
  const RawConnection slow(server.Port());
  slow.Send("GET /ping HTTP/1.1\r\nX-Slow: a");
  EXPECT_EQ(slow.ReceiveAll(), "");
  // Closed by the backend, not given up on by this side.
  char byte = 0;
  EXPECT_EQ(recv(slow.socket.Descriptor(), &byte, 1, MSG_DONTWAIT), 0);
  EXPECT_EQ(Visitor{server.Url()}.Send("GET", "/ping").body, "quorinel\n");
}

TEST_F(BackendHostLimits, OneAddressCannotTakeEveryConnectionAndIdleOnesMakeRoomFirst) {
  const auto answers = [&](const char* from) {
    const RawConnection connection(patient.Port(), from);
    connection.Send("GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n");
    return connection.ReceiveAll().ends_with("quorinel\n");
  };
  // Each has had an answer, and waits for its next request.
  std::list<RawConnection> held;
  const auto hold = [&](const char* from) {
    const RawConnection& connection = held.emplace_back(patient.Port(), from);
    connection.Send("GET /ping HTTP/1.1\r\n\r\n");
    std::string answer;
    std::array<char, 512> part{};
    while (!answer.ends_with("quorinel\n")) {
      const ssize_t got = recv(connection.socket.Descriptor(), part.data(), part.size(), 0);
      ASSERT_GT(got, 0);
      answer.append(part.data(), got);
    }
  };
  for (int i = 0; i < 3; ++i) hold("127.0.0.2");
  EXPECT_FALSE(answers("127.0.0.2"));
  EXPECT_TRUE(answers("127.0.0.1"));

  for (int i = 0; i < 3; ++i) hold("127.0.0.3");
  EXPECT_TRUE(answers("127.0.0.4"));
  // One of the idle ones was closed to make room, before the newcomer was answered.
  const auto closed = std::ranges::count_if(held, [](const RawConnection& c) {
    char byte = 0;
    return recv(c.socket.Descriptor(), &byte, 1, MSG_DONTWAIT) == 0;
  });
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace test
