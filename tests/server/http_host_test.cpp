#include "server/http_host.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/resource.h>

#include <condition_variable>
#include <fstream>
#include <list>
#include <mutex>
#include <thread>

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

// The deadline runs from the request's first byte over its head and its body together.
TEST_F(BackendHostLimits, ABodyThatIsNotFinishedInTimeIsCutOffWithNothingCarriedOut) {
  const RawConnection slow(server.Port());
  slow.Send("POST /auth/anonymous HTTP/1.1\r\nContent-Length: 10\r\n\r\n{}   ");
  EXPECT_EQ(slow.ReceiveAll(), "");
  char byte = 0;
  EXPECT_EQ(recv(slow.socket.Descriptor(), &byte, 1, MSG_DONTWAIT), 0);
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

// One answer from a kept-alive connection, by its Content-Length; empty when the connection ends first.
std::string ReadAnswer(const RawConnection& connection, std::string& pending) {
  std::array<char, 4096> part{};
  for (;;) {
    const size_t headEnd = pending.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      const size_t field = pending.find("Content-Length: ");
      const size_t length = field < headEnd ? std::stoul(pending.substr(field + 16)) : 0;
      if (pending.size() >= headEnd + 4 + length) {
        std::string answer = pending.substr(0, headEnd + 4 + length);
        pending.erase(0, answer.size());
        return answer;
      }
    }
    const ssize_t got = recv(connection.socket.Descriptor(), part.data(), part.size(), 0);
    if (got <= 0) return "";
    pending.append(part.data(), got);
  }
}

std::string Put(const Visitor& player, const std::string& path, std::string_view body, std::string_view headers = "") {
  return fmt::format("PUT /db/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n{}\r\n{}", path,
                     player.token, body.size(), headers, body);
}

// A refused body ends its connection, so nothing that follows it is taken for a request: the hidden DELETE never lands.
TEST_F(BackendHost, ARefusedBodyClosesItsConnection) {
  const Visitor player = NewPlayer();
  ASSERT_EQ(player.Write(player.Node() + "/gem", 3), 200);
  const std::string hidden =
      fmt::format("DELETE /db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n\r\n", player.Node(), player.token);
  const std::string head =
      fmt::format("PUT /db/{}/note.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n", player.Node(), player.token);
  const std::string big(backend::kMaxBodyBytes + 1, '1');
  const std::pair<std::string, int> requests[] = {
      {fmt::format("{}Content-Length: {}\r\n\r\n{}{}", head, big.size(), big, hidden), 413},
      {fmt::format("{}Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n\r\n{}", head, big.size(), big, hidden),
       413},
      {fmt::format("{}Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n{}", head, hidden, hidden), 400},
      {fmt::format("{}Transfer-Encoding: chunked\r\n\r\n1{}\r\n{}\r\n0\r\n\r\n{}", head, std::string(24, '0'), hidden,
                   hidden),
       400},
      {fmt::format("{}Transfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\n{}\r\n0\r\n\r\n{}", head, hidden,
                   hidden),
       400},
  };
  for (const auto& [request, status] : requests) {
    SCOPED_TRACE(request.substr(head.size(), 40));
    const std::string answer = Exchange(server.Port(), request);
    EXPECT_THAT(answer, StartsWith(fmt::format("HTTP/1.1 {} ", status)));
    EXPECT_THAT(answer, HasSubstr("\r\nConnection: close\r\n"));
    EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    EXPECT_EQ(player.Read(player.Node() + "/gem"), 3);
  }
}

// The cap holds for a body that comes in many small chunks and never ends: the refusal comes as soon as it is passed.
TEST_F(BackendHost, AChunkedBodyIsRefusedAsSoonAsItPassesTheCap) {
  const Visitor player = NewPlayer();
  const RawConnection connection(server.Port());
  connection.Send(
      fmt::format("PUT /db/{}/note.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n"
                  "Transfer-Encoding: chunked\r\n\r\n",
                  player.Node(), player.token));
  const std::string chunk = fmt::format("4000\r\n{}\r\n", std::string(0x4000, '1'));
  for (size_t sent = 0; sent <= backend::kMaxBodyBytes; sent += 0x4000) connection.Send(chunk);
  EXPECT_THAT(connection.ReceiveAll(), StartsWith("HTTP/1.1 413 "));
  EXPECT_EQ(player.Read(player.Node() + "/note"), nullptr);
}

TEST_F(BackendHost, AnswersAnExpectedContinueAtOnceAndSkipsBlankLinesBeforeARequest) {
  const Visitor player = NewPlayer();
  const RawConnection connection(server.Port());
  connection.Send(
      fmt::format("PUT /db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: 1\r\n"
                  "Expect: 100-continue\r\n\r\n",
                  player.Node(), player.token));
  std::string pending;
  std::array<char, 256> part{};
  while (!pending.ends_with("\r\n\r\n")) {
    const ssize_t got = recv(connection.socket.Descriptor(), part.data(), part.size(), 0);
    ASSERT_GT(got, 0) << "no 100 came";
    pending.append(part.data(), got);
  }
  EXPECT_EQ(pending, "HTTP/1.1 100 Continue\r\n\r\n");
  pending.clear();
  connection.Send("7");
  EXPECT_THAT(ReadAnswer(connection, pending), StartsWith("HTTP/1.1 200 "));
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 7);

  connection.Send("\r\n\r\nGET /ping HTTP/1.1\r\n\r\n");
  EXPECT_THAT(ReadAnswer(connection, pending), testing::AllOf(StartsWith("HTTP/1.1 200 "), HasSubstr("quorinel")));
}

TEST_F(BackendHost, AWriteIsAnsweredWithWhatWasStored) {
  const Visitor player = NewPlayer();
  const std::string path = "/db/" + player.Node() + "/long.json";
  const auto written = player.Send("PUT", path, "123456789012345678901234567890");
  EXPECT_EQ(written.status, 200);
  EXPECT_EQ(written.body, player.Send("GET", path).body);
  const auto patched = player.Send("PATCH", "/db/" + player.Node() + ".json", R"({"long": 1.50})");
  EXPECT_EQ(patched.body, R"({"long":1.5})");
}

// A full host keeps its word: whatever a request that it has read does, its client hears of it, however many newcomers
// take the places of waiting connections meanwhile.
TEST(BackendHostAtItsCap, EveryWriteThatLandsIsAnsweredWhileNewcomersTakeThePlacesOfWaitingConnections) {
  const TempDir data;
  backend::Limits limits;
  limits.connections = 12;
  backend::Server server{{.dataDir = data.Path(), .limits = limits}};
  constexpr int kWriters = 12, kWrites = 40;
  std::vector<Visitor> players;
  for (int i = 0; i < kWriters; ++i) {
    players.push_back(SignIn(server.Url(), "anonymous"));
    ASSERT_EQ(players.back().Write(players.back().Node() + "/gem", 0), 200);
  }
  std::atomic<int> writersLeft = kWriters;

  std::vector<int> answered(kWriters, 0);
  std::vector<std::jthread> threads;
  for (int i = 0; i < kWriters; ++i) {
    threads.emplace_back([&, i] {
      const RawConnection connection(server.Port());
      std::string pending;
      for (int value = 1; value <= kWrites; ++value) {
        connection.Send(Put(players[i], players[i].Node() + "/gem", std::to_string(value)));
        if (!ReadAnswer(connection, pending).starts_with("HTTP/1.1 200 ")) break;
        answered[i] = value;
      }
      --writersLeft;
    });
  }
  // Newcomers, until every writer is done or has been cut.
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([&] {
      while (writersLeft > 0) {
        const RawConnection newcomer(server.Port());
        newcomer.Send("GET /ping HTTP/1.1\r\n\r\n");
        std::string pending;
        ReadAnswer(newcomer, pending);
      }
    });
  }
  threads.clear();
  for (int i = 0; i < kWriters; ++i) EXPECT_EQ(players[i].Read(players[i].Node() + "/gem"), answered[i]) << i;
}

// Stopping takes nothing new, drops a request that has not fully come, and ends each stream with its last chunk.
TEST_F(BackendHost, StoppingEndsTheStreamsAndDropsWhatHasNotFullyCome) {
  const Visitor player = NewPlayer();
  ASSERT_EQ(player.Write(player.Node() + "/gem", 3), 200);
  const RawConnection stream(server.Port());
  stream.Send(fmt::format("GET /db/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nAccept: text/event-stream\r\n\r\n",
                          player.Node(), player.token));
  std::string seen;
  std::array<char, 512> part{};
  while (seen.find("event: put") == std::string::npos) {
    const ssize_t got = recv(stream.socket.Descriptor(), part.data(), part.size(), 0);
    ASSERT_GT(got, 0);
    seen.append(part.data(), got);
  }
  const RawConnection halfSent(server.Port());
  halfSent.Send(Put(player, player.Node() + "/gem", "12").substr(0, 150));
  std::string pending;
  const RawConnection waiting(server.Port());
  waiting.Send("GET /ping HTTP/1.1\r\n\r\n");
  ASSERT_THAT(ReadAnswer(waiting, pending), HasSubstr("quorinel"));

  server.Stop();
  EXPECT_THAT(seen + stream.ReceiveAll(), testing::EndsWith("\r\n0\r\n\r\n"));
  EXPECT_EQ(halfSent.ReceiveAll(), "");
  EXPECT_EQ(waiting.ReceiveAll(), "");
  EXPECT_FALSE(RawConnection(server.Port()).connected);
  server.Start();
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 3);
}

// However many slow requests come at once, only so many threads carry them out and only so many wait; one past that is
// told to come back, and never carried out, while quick ones are still served.
TEST(BackendHostWorkers, SlowRequestsHoldAFixedNumberOfWorkersAndOnePastTheQueueIsToldToComeBack) {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0, mostAtOnce = 0, carriedOut = 0;
  bool released = false;
  const auto handler = [&](const backend::HttpRequest& request, backend::HttpAnswer& answer) {
    if (request.path == "/slow") {
      std::unique_lock lock(mutex);
      mostAtOnce = std::max(mostAtOnce, ++running);
      ++carriedOut;
      changed.notify_all();
      changed.wait(lock, [&] { return released; });
      --running;
    }
    answer.SetContent("done", "text/plain");
  };
  backend::Limits limits;
  limits.workers = 2;
  limits.waitingRequests = 2;
  backend::Socket listener = backend::Socket::ListenTcp("127.0.0.1", 0);
  const int port = listener.Port();
  const backend::HttpHost host(
      std::move(listener), handler, [] {}, limits, [](const backend::HttpRequest& r) { return r.path == "/quick"; });
  const auto release = [&] {
    {
      const std::scoped_lock lock(mutex);
      released = true;
    }
    changed.notify_all();
  };
  // Before the host stops, which waits for its workers, however the test ends.
  const std::shared_ptr<void> releasedAtLast(nullptr, [&](void*) { release(); });

  std::list<RawConnection> slow;
  const auto sendSlow = [&] { slow.emplace_back(port).Send("GET /slow HTTP/1.1\r\nConnection: close\r\n\r\n"); };
  sendSlow();
  sendSlow();
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return running == 2; }));
  }
  // Two of these three wait for a worker; whichever comes last is answered at once.
  for (int i = 0; i < 3; ++i) sendSlow();
  std::vector<pollfd> waiting;
  for (auto it = std::next(slow.begin(), 2); it != slow.end(); ++it)
    waiting.push_back({.fd = it->socket.Descriptor(), .events = POLLIN});
  ASSERT_EQ(poll(waiting.data(), waiting.size(), 10'000), 1);
  std::string busy;
  for (auto it = std::next(slow.begin(), 2); it != slow.end(); ++it) {
    if (waiting[std::distance(std::next(slow.begin(), 2), it)].revents == 0) continue;
    busy = it->ReceiveAll();
    slow.erase(it);
    break;
  }
  EXPECT_THAT(busy, StartsWith("HTTP/1.1 503 "));
  EXPECT_THAT(busy, HasSubstr("\r\nRetry-After: 1\r\n"));
  EXPECT_THAT(Exchange(port, "GET /quick HTTP/1.1\r\nConnection: close\r\n\r\n"), StartsWith("HTTP/1.1 200 "));

  release();
  for (const RawConnection& connection : slow) EXPECT_THAT(connection.ReceiveAll(), HasSubstr("\r\n\r\ndone"));
  const std::scoped_lock lock(mutex);
  EXPECT_EQ(mostAtOnce, 2);
  EXPECT_EQ(carriedOut, 4);
}

// A reader that takes nothing of a large answer holds its connection for the send deadline, and no longer, while
// others are served.
TEST(BackendHostSending, AnAnswerThatDoesNotDrainInTimeEndsItsConnection) {
  const TempDir data, content;
  const std::string large(16 << 20, 'q');
  std::ofstream(content / "large.bytes") << large;
  backend::Limits limits;
  limits.sendSeconds = 0.5;
  limits.connectionsPerAddress = 1;
  const backend::Server server{{.dataDir = data.Path(), .contentDir = content.Path(), .limits = limits}};

  const RawConnection reader(server.Port(), "127.0.0.5");
  const auto started = std::chrono::steady_clock::now();
  reader.Send("GET /content/large.bytes HTTP/1.1\r\n\r\n");
  EXPECT_EQ(Visitor{server.Url()}.Send("GET", "/ping").body, "quorinel\n");
  // The reader holds the one place of its address until the backend gives up on it.
  while (!Exchange(server.Port(), "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n", "127.0.0.5")
              .ends_with("quorinel\n")) {
  }
  // Well within the usual deadline of 30 s, so that it is the lowered one that ended it.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
  const std::string received = reader.ReceiveAll();
  EXPECT_THAT(received, StartsWith("HTTP/1.1 200 "));
  EXPECT_LT(received.size(), large.size());
}

// Each connection may need a descriptor for its socket and one for a file that it sends.
TEST(BackendHostDescriptors, TheCapOnConnectionsFitsTheFileLimit) {
  rlimit usual{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &usual), 0);
  rlimit low = usual;
  low.rlim_cur = 300;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  {
    const backend::HttpHost host(backend::Socket::ListenTcp("127.0.0.1", 0), [](const auto&, auto&) {}, [] {});
    EXPECT_LE(host.MaxConnections() * 2 + 32, low.rlim_cur);
    EXPECT_GE(host.MaxConnections(), 100U);
  }
  setrlimit(RLIMIT_NOFILE, &usual);
}

}  // namespace
}  // namespace test
