/*
 * Runs the backend end to end over real loopback sockets, apart from one test that calls its
 * handler in-process and two that start the built program as a child. Tests on the shared fixture
 * get a fresh server and fresh folders; those that need a manual clock or tighter limits build
 * their own. Visitor carries ordinary requests, while RawConnection and Exchange are used where
 * exact bytes, the source address or the life of the connection matter. Durability is checked by
 * ending the server and opening another on the same data folder, with the same signed-in players.
 */
#include <arpa/inet.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <fstream>
#include <latch>
#include <list>
#include <thread>

#include "server/api.h"
#include "server/refusal.h"
#include "server/socket.h"
#include "tests/server/server_fixture.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using Backend = ServerFixture;

// Opened as binary so that a search covers raw bytes, such as those of the database file. A file
// that can't be opened gives an empty string, not an error.
std::string Contents(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

TEST_F(Backend, StaffNeedTheirPasswordAndNoSecretIsStoredInTheClear) {
  // The helper creates the account with the password "correct horse" and signs in to it. The
  // address has a capital here and none below, so case must not make a second account.
  const Visitor staff = SignInAsNewStaff(server, "Mina@example.com");
  ASSERT_FALSE(staff.token.empty());
  // A wrong password for a known address and the right one for an unknown address get the same
  // status, so it does not tell which addresses have an account.
  for (auto [email, password] : {std::pair{"mina@example.com", "wrong horse"}, {"nobody@example.com", "correct horse"}})
    EXPECT_EQ(stranger.Send("POST", "/auth/password", json{{"email", email}, {"password", password}}.dump()).status,
              401);
  // An address of the wrong JSON type is a malformed request, not a failed sign-in.
  EXPECT_EQ(stranger.Send("POST", "/auth/password", R"({"email": 1})").status, 400);
  EXPECT_THROW(server.AddStaff("mina@example.com", "another password"), std::runtime_error);
  // This address has no account yet, so the five-letter password is what gets it turned down.
  EXPECT_THROW(server.AddStaff("noor@example.com", "short"), std::runtime_error);

  // The server is still running, so files that it keeps beside the database while open are
  // searched too. The iterator does not descend into subfolders.
  for (const auto& file : fs::directory_iterator(data.Path())) {
    EXPECT_EQ(Contents(file).find("correct horse"), std::string::npos) << file;
    EXPECT_EQ(Contents(file).find(staff.token), std::string::npos) << file;
  }
}

TEST_F(Backend, UnverifiedProviderSignInsAreForLocalUseOnly) {
  const json ada{{"provider", "google"}, {"token", "ada"}};
  const std::string uid = SignIn(server.Url(), "provider", ada).uid;
  // An identity is the pair of provider and token: the same pair leads back to the same account,
  // and the same token under another provider to a different one.
  EXPECT_EQ(SignIn(server.Url(), "provider", ada).uid, uid);
  EXPECT_NE(SignIn(server.Url(), "provider", {{"provider", "facebook"}, {"token", "ada"}}).uid, uid);

  const TempDir strictData;
  // localProviders is left out here, so the sign-in that the fixture's server has just accepted
  // must get a 403.
  const backend::Server strict({.dataDir = strictData.Path()});
  EXPECT_EQ(Visitor{strict.Url()}.Send("POST", "/auth/provider", ada.dump()).status, 403);
  EXPECT_THROW(backend::Server({.dataDir = strictData.Path(), .host = "0.0.0.0", .localProviders = true}),
               std::runtime_error);
  // The fixture's server still holds this port.
  EXPECT_THROW(backend::Server({.dataDir = strictData.Path(), .port = server.Port()}), std::runtime_error);
}

TEST_F(Backend, ServesContentButNothingOutsideItsFolder) {
  const std::string large(300'000, 'q');
  fs::create_directory(content / "Table");
  std::ofstream(content / "Table/Item.bytes") << large;
  // Opening the stream creates the file and nothing is written to it. An empty file must still
  // answer 200, not pass for a missing one.
  std::ofstream(content / "Table/Empty.bytes").flush();
  // The link lies inside the content folder but points out of it, so checking the requested path
  // by its text alone would let it through.
  fs::create_symlink(data / "accounts.sqlite", content / "link");
  // What follows the question mark is a query and must not become part of the file name.
  EXPECT_EQ(stranger.Send("GET", "/content/Table/Item.bytes?1700000000").body, large);
  EXPECT_EQ(stranger.Send("GET", "/content/Table/Empty.bytes").status, 200);

  const std::string sibling = "/" + data.Path().filename().string() + "/accounts.sqlite";
  // Visitor turns URL encoding off, so these arrive as written: plain and percent-encoded dots, an
  // absolute path, the link, a folder, a NUL byte ahead of another extension, and a name that does
  // not exist.
  for (const std::string& name : std::vector<std::string>{".." + sibling, "%2e%2e" + sibling, data / "accounts.sqlite",
                                                          "link", "Table", "Table/Item.bytes%00.png", "missing"})
    EXPECT_THAT(stranger.Send("GET", "/content/" + name).status, testing::AnyOf(400, 404)) << name;
}

TEST_F(Backend, RemoteConfigFollowsItsFileAndEventsAreLogged) {
  // No file has been written yet, so this value is the backend's default. The next request reaches
  // the same running server, which shows that the file is looked at again after the start.
  EXPECT_EQ(json::parse(stranger.Send("GET", "/config").body)["AOS"], "1.0.0");
  std::ofstream(data / "remote-config.json") << R"({"AOS": "2.0"})";
  EXPECT_EQ(json::parse(stranger.Send("GET", "/config").body)["AOS"], "2.0");

  EXPECT_EQ(NewPlayer().Send("POST", "/analytics", R"({"name": "game_start"})").status, 200);
  EXPECT_EQ(stranger.Send("POST", "/analytics", R"({"name": "forged"})").status, 401);
  // The log is read straight after the answers, so an accepted event has to be in the file by the
  // time its 200 is sent.
  EXPECT_THAT(Contents(data / "analytics.log"), testing::AllOf(HasSubstr("game_start"), Not(HasSubstr("forged"))));
}

TEST_F(Backend, TellsTheTimeOverSntp) {
  constexpr uint32_t kToldSeconds = 1'900'000'000;
  // The calendar supplies the time that is told, in Unix seconds with a fraction, so the reply can
  // be checked exactly.
  const backend::Server told({.dataDir = data / "told", .calendar = [] { return kToldSeconds + 0.25; }});
  const backend::Socket socket = backend::Socket::BindUdp("127.0.0.1", 0);
  // SNTP is answered on UDP under the same port number as HTTP on TCP.
  const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(told.Port())), {htonl(INADDR_LOOPBACK)}};
  // The first byte 0x1B is version 3, mode 3 (client); the other words are zero. Twelve words of 4
  // bytes make the 48 of a plain SNTP packet.
  std::array<uint32_t, 12> packet{htonl(0x1B000000)};
  sendto(socket.Descriptor(), &packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ASSERT_EQ(recv(socket.Descriptor(), &packet, sizeof packet, 0), 48);

  // 0x1C keeps version 3 and has mode 4, a server's reply.
  EXPECT_EQ(ntohl(packet[0]) >> 24, 0x1Cu);
  // Words 10 and 11 are the transmit timestamp. SNTP counts from 1900, which is 2,208,988,800 s
  // before the Unix epoch; the sum here, 4,108,988,800, still fits in 32 bits.
  EXPECT_EQ(ntohl(packet[10]) - 2'208'988'800u, kToldSeconds);
  // The fraction counts in units of 1/2^32 s, so 0.25 s is 1,073,741,824.
  EXPECT_NEAR(ntohl(packet[11]) / 4294967296.0, 0.25, 1e-6);
}

// The body of a request that is turned down must not be taken for a request of its own.
TEST_F(Backend, TurnsDownAMethodThatItDoesNotServeOverTheWireAndChangesNothing) {
  const Visitor player = NewPlayer();
  ASSERT_EQ(player.Write(player.Node() + "/gem", 3), 200);
  // A complete request that would set gem to 9, sent as the body of each refused one with the
  // right Content-Length. If the backend left the body unread and went on with the connection,
  // this would run next, and a second answer and a gem of 9 would show it.
  const std::string hidden =
      fmt::format("PUT /db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: 1\r\n\r\n9",
                  player.Node(), player.token);
  // Methods are case-sensitive, so "put" is as unknown as a made-up one.
  for (const char* method : {"GELLT", "TRACE", "PURGE", "PROPFIND", "OPTIONS", "CONNECT", "put"}) {
    SCOPED_TRACE(method);
    const std::string answer =
        Exchange(server.Port(), fmt::format("{} /db/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n"
                                            "Content-Length: {}\r\n\r\n{}",
                                            method, player.Node(), player.token, hidden.size(), hidden));
    // Exchange reads on until the backend closes the connection, so `answer` would also contain
    // the reply to the hidden request.
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 405 "));
    EXPECT_THAT(answer, HasSubstr("\r\nAllow: GET, HEAD, POST, PUT, PATCH, DELETE\r\n"));
    EXPECT_THAT(answer, Not(HasSubstr("HTTP/1.1 200"))) << answer;
    EXPECT_EQ(player.Read(player.Node() + "/gem"), 3);
  }
  // After all these refusals an ordinary request must still be served.
  EXPECT_THAT(Exchange(server.Port(), "GET /ping HTTP/1.1\r\nConnection: close\r\n\r\n"), HasSubstr("quorinel"));
}

// The HTTP host routes only some verbs, but whatever calls the handler directly may send any.
TEST(BackendApi, TurnsDownEveryVerbThatItDoesNotServeAndChangesNothing) {
  const TempDir data, content;
  backend::Api api({.dataDir = data.Path(), .contentDir = content.Path()});
  std::string token;
  // Runs one request in-process, signed in once `token` is set. A refusal may leave the handler as
  // an exception, and only its status is copied, so the Allow header checked below must have been
  // put on `response` by the handler itself.
  const auto send = [&](const std::string& verb, const std::string& path, const std::string& body = "") {
    backend::HttpRequest request{.method = verb, .path = path, .body = body};
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    backend::HttpAnswer response;
    try {
      api.Handle(request, response);
    } catch (const backend::Refusal& refusal) {
      response.status = refusal.status;
    }
    return std::pair{response.status, response};
  };
  const json session = json::parse(send("POST", "/auth/anonymous").second.body);
  // `send` holds `token` by reference, so the requests from here on carry it.
  token = session["token"];
  const std::string node = "/db/Users/" + session["uid"].get<std::string>() + ".json";
  const std::string kept = R"({"gem":3})";

  // Columns: verb, path, body, expected status, expected answer, and what the node holds
  // afterwards. POST on the node gives 404 and not 405, because the verb is served but not at this
  // path.
  const std::tuple<std::string, std::string, std::string, int, std::string, std::string> requests[] = {
      {"GET", node, "", 200, kept, kept},
      {"HEAD", node, "", 200, kept, kept},
      {"PUT", node, R"({"gem":4})", 200, R"({"gem":4})", R"({"gem":4})"},
      {"PATCH", node, R"({"gem":5})", 200, R"({"gem":5})", R"({"gem":5})"},
      {"DELETE", node, "", 200, "null", "null"},
      {"POST", node, R"({"gem":6})", 404, "", kept},
      {"HEAD", "/ping", "", 200, "quorinel\n", kept},
      {"GELLT", node, R"("not for players")", 405, "", kept},
      {"put", node, R"({"gem":7})", 405, "", kept},
      {"OPTIONS", node, "", 405, "", kept},
      {"TRACE", node, "", 405, "", kept},
      {"", node, "", 405, "", kept},
      {"OPTIONS", "/ping", "", 405, "", kept},
  };
  for (const auto& [verb, path, body, status, answer, after] : requests) {
    SCOPED_TRACE(verb + " " + path);
    // Puts the node back to a gem of 3, so that a row which changes it, as DELETE does, can't
    // affect the next.
    ASSERT_EQ(send("PUT", node, kept).first, 200);
    const auto [answered, response] = send(verb, path, body);
    EXPECT_EQ(answered, status);
    EXPECT_EQ(response.body, answer);
    if (status == 405) EXPECT_EQ(response.Header("Allow"), "GET, HEAD, POST, PUT, PATCH, DELETE");
    EXPECT_EQ(send("GET", node).second.body, after);
  }
}

// A backend on a manual clock, reached from any address of 127.0.0.0/8.
class BackendSignIns : public testing::Test {
 protected:
  // Status 0 means that no HTTP answer could be read; retryAfter stays empty without that header.
  struct Answer {
    int status = 0;
    std::string retryAfter;
  };

  // `from` becomes the source address of the connection, which lets one machine pose as several
  // clients. "Connection: close" makes the backend end the connection, and that is what ReceiveAll
  // waits for.
  Answer Post(const char* from, const std::string& path, const json& body = json::object()) const {
    const RawConnection connection(server.Port(), from);
    const std::string text = body.dump();
    connection.Send(
        fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", path, text.size(), text));
    const std::string answer = connection.ReceiveAll();
    Answer parsed;
    std::sscanf(answer.c_str(), "HTTP/1.1 %d", &parsed.status);
    // The searched text is 15 characters long, so the value starts at retry + 15. The search for
    // its end starts at retry + 2 to skip the line break that the match begins with. With retry at
    // 100 and the value "2", the next '\r' is at 116, and 116 - 100 - 15 gives a length of 1.
    const size_t retry = answer.find("\r\nRetry-After: ");
    if (retry != std::string::npos)
      parsed.retryAfter = answer.substr(retry + 15, answer.find('\r', retry + 2) - retry - 15);
    return parsed;
  }
  Answer Guess(const char* from, const char* password, const char* email = "mina@example.com") const {
    return Post(from, "/auth/password", {{"email", email}, {"password", password}});
  }
  // Moves the manual clock only; nothing sleeps.
  void Wait(double seconds) {
    now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
  }

  // Declared before `server`, whose clock reads it, so that it is constructed first and destroyed
  // last.
  std::chrono::steady_clock::time_point now;
  TempDir data;
  backend::Server server{{.dataDir = data.Path(), .clock = [this] { return now; }}};
};

TEST_F(BackendSignIns, WrongPasswordsAreHeldOffLongerEachTimeButStaffCanStillSignInFromWhereTheyDidBefore) {
  server.AddStaff("mina@example.com", "correct horse");
  EXPECT_EQ(Guess("127.0.0.1", "correct horse").status, 200);

  // Five wrong guesses are checked without delay; the fifth starts the first hold.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Guess("127.0.0.2", "wrong horse").status, 401);
  for (const char* wait : {"1", "2", "4", "8"}) {
    const Answer held = Guess("127.0.0.2", "correct horse");  // not even checked
    EXPECT_EQ(held.status, 429);
    EXPECT_EQ(held.retryAfter, wait);
    Wait(std::stod(wait));
    // When a hold runs out one guess is checked again, and a wrong one doubles the next hold: 1,
    // 2, 4, then 8 s.
    EXPECT_EQ(Guess("127.0.0.2", "wrong horse").status, 401);
  }
  // The account is held for other addresses that have not signed in to it, and for other accounts' guesses from there.
  EXPECT_EQ(Guess("127.0.0.3", "correct horse").status, 429);
  EXPECT_EQ(Guess("127.0.0.2", "any", "noor@example.com").status, 429);
  EXPECT_EQ(Guess("127.0.0.1", "correct horse").status, 200);
  EXPECT_EQ(Guess("127.0.0.3", "correct horse").status, 200);

  // Guesses at once are held as well: each counts as wrong until it is known to be right.
  std::atomic<int> checked = 0;
  {
    std::vector<std::jthread> guessers;
    for (int i = 0; i < 24; ++i)
      guessers.emplace_back([&] { checked += Guess("127.0.0.4", "wrong horse").status == 401; });
  }
  // The jthreads are joined at the end of the block above, so the count is final. Of 24 guesses 5
  // were checked and answered 401; the other 19 were not.
  EXPECT_EQ(checked, 5);
}

TEST_F(BackendSignIns, SignUpsAreLimitedPerAddressButAFirstOneAlwaysPasses) {
  // The server was given no limits of its own, so these defaults are the ones it applies.
  const backend::Limits limits;
  for (int i = 0; i < limits.signUpBurst; ++i) ASSERT_EQ(Post("127.0.0.2", "/auth/anonymous").status, 200) << i;
  const Answer held = Post("127.0.0.2", "/auth/anonymous");
  EXPECT_EQ(held.status, 429);
  EXPECT_EQ(held.retryAfter, "2");
  EXPECT_EQ(Post("127.0.0.3", "/auth/anonymous").status, 200);
  // One interval gives back one sign-up, not the whole burst: the next request passes and the one
  // after it is held.
  Wait(limits.signUpIntervalSeconds);
  EXPECT_EQ(Post("127.0.0.2", "/auth/anonymous").status, 200);
  EXPECT_EQ(Post("127.0.0.2", "/auth/anonymous").status, 429);
}

TEST(BackendProgram, AnAcknowledgedWriteSurvivesBeingKilled) {
  const TempDir data;
  // The program is expected in the same folder as the test's own executable, whatever the working
  // directory is.
  const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("quorinel-server");
  const std::string folder = "'" + data.Path().string() + "'";
  // The shell prints its process id and `exec` then turns it into the server under that same id,
  // so a signal reaches the server itself and not a shell around it. Port 0 lets the system choose
  // a free port.
  const std::string command =
      "echo $$; exec '" + program.string() + "' --port 0 --data " + folder + " --content " + folder;
  FILE* output = popen(command.c_str(), "r");
  int pid = 0;
  std::array<char, 64> url{};
  // This read blocks until the server reports its address, so no request can come too early. 63
  // characters leave room for the terminating zero.
  ASSERT_EQ(fscanf(output, "%d listening on %63s", &pid, url.data()), 2);

  Visitor player = SignIn(url.data(), "anonymous");
  for (int gems = 1; gems <= 20; ++gems) EXPECT_EQ(player.Write(player.Node() + "/gem", gems), 200);
  // SIGKILL can't be caught, so nothing gets written on the way out: what was answered with 200
  // must have been stored before.
  kill(pid, SIGKILL);
  // Waits for the process to end, so the folder is no longer in use when it is opened again.
  pclose(output);

  const backend::Server reopened({.dataDir = data.Path()});
  player.url = reopened.Url();
  EXPECT_EQ(player.Read(player.Node() + "/gem"), 20);
}

// One write on a kept-alive connection of its own, read by its Content-Length; empty when the connection ends first.
std::string WriteGem(const RawConnection& connection, const Visitor& player, int gems) {
  const std::string body = std::to_string(gems);
  connection.Send(
      fmt::format("PUT /db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: {}\r\n\r\n{}",
                  player.Node(), player.token, body.size(), body));
  std::string answer;
  std::array<char, 4096> part{};
  for (;;) {
    const size_t headEnd = answer.find("\r\n\r\n");
    const size_t field = answer.find("Content-Length: ");
    // The answer is whole once it has the head, the 4 bytes of the blank line and as many body
    // bytes as announced. With a head of 80 bytes and "Content-Length: 1" that is 85. A field that
    // is not found is npos, which is never below headEnd.
    if (headEnd != std::string::npos && field < headEnd &&
        answer.size() >= headEnd + 4 + std::stoul(answer.substr(field + 16)))
      return answer;
    const ssize_t got = recv(connection.socket.Descriptor(), part.data(), part.size(), 0);
    // Covers a closed connection, an error and the 10 s timeout. A partial answer is dropped, so
    // the caller counts that write as unanswered.
    if (got <= 0) return "";
    answer.append(part.data(), got);
  }
}

// Told to stop while it is busy, the program takes nothing new, answers every write that it carried out, ends each
// stream with its last chunk, and exits of itself.
TEST(BackendProgram, StopsOnSigtermWithEveryWriteThatItCarriedOutAnswered) {
  constexpr int kWriters = 24, kStreams = 6, kHalfSent = 4;
  const TempDir data;
  const fs::path program = fs::read_symlink("/proc/self/exe").replace_filename("quorinel-server");
  const std::string folder = "'" + data.Path().string() + "'";
  const std::string command =
      "echo $$; exec '" + program.string() + "' --port 0 --data " + folder + " --content " + folder;
  FILE* output = popen(command.c_str(), "r");
  int pid = 0;
  std::array<char, 64> url{};
  ASSERT_EQ(fscanf(output, "%d listening on %63s", &pid, url.data()), 2);
  // The last colon is the one before the port; the first belongs to the scheme.
  const int port = std::stoi(std::string(url.data()).substr(std::string(url.data()).rfind(':') + 1));

  std::vector<Visitor> players;
  // The one extra player belongs to no writer. The streams and the half-sent requests use it, so
  // its gem should stay at 0.
  for (int i = 0; i < kWriters + 1; ++i) {
    players.push_back(SignIn(url.data(), "anonymous"));
    ASSERT_EQ(players.back().Write(players.back().Node() + "/gem", 0), 200);
  }
  // The vector no longer grows, so this reference stays valid.
  const Visitor& watched = players.back();
  std::list<RawConnection> streams;
  std::vector<std::string> seenOfStreams;
  for (int i = 0; i < kStreams; ++i) {
    const RawConnection& stream = streams.emplace_back(port);
    stream.Send(fmt::format("GET /db/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nAccept: text/event-stream\r\n\r\n",
                            watched.Node(), watched.token));
    std::string seen;
    std::array<char, 512> part{};
    // Waits for the first event, so that each stream is known to be running before the signal.
    while (seen.find("event: put") == std::string::npos) {
      const ssize_t got = recv(stream.socket.Descriptor(), part.data(), part.size(), 0);
      ASSERT_GT(got, 0);
      seen.append(part.data(), got);
    }
    seenOfStreams.push_back(seen);
  }
  // Each announces a body of 2 bytes and sends only "9", so the request never becomes complete.
  std::list<RawConnection> halfSent;
  for (int i = 0; i < kHalfSent; ++i)
    halfSent.emplace_back(port).Send(
        fmt::format("PUT /db/{}/gem.json HTTP/1.1\r\nAuthorization: Bearer {}\r\nContent-Length: 2\r\n\r\n9",
                    watched.Node(), watched.token));

  // Each writer writes 1, 2, 3, ... until its connection ends; the signal comes once each has been answered a few
  // times.
  std::vector<int> answered(kWriters, 0);
  std::latch underWay(kWriters);
  std::chrono::steady_clock::time_point signalled;
  {
    // The end of this block joins the writers. Their loops end when the server closes the
    // connections, so `answered` is final after it.
    std::vector<std::jthread> writers;
    for (int i = 0; i < kWriters; ++i) {
      writers.emplace_back([&, i] {
        const RawConnection connection(port);
        for (int gems = 1;; ++gems) {
          const std::string answer = WriteGem(connection, players[i], gems);
          if (!answer.empty()) EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200 "));
          if (!answer.starts_with("HTTP/1.1 200 ")) break;
          // Each writer touches only its own element, so no lock is needed.
          answered[i] = gems;
          if (gems == 3) underWay.count_down();
        }
        // A writer that stopped before its third answer has not counted down yet. Without this the
        // wait below would never end.
        if (answered[i] < 3) underWay.count_down();
      });
    }
    underWay.wait();
    signalled = std::chrono::steady_clock::now();
    kill(pid, SIGTERM);
  }
  auto seen = seenOfStreams.begin();
  // A chunked body ends with a chunk of length 0. The text read earlier is put in front because
  // the line break before that chunk may already have come with it.
  for (const RawConnection& stream : streams)
    EXPECT_THAT(*seen++ + stream.ReceiveAll(), testing::EndsWith("\r\n0\r\n\r\n"));
  for (const RawConnection& connection : halfSent) EXPECT_EQ(connection.ReceiveAll(), "");
  const int status = pclose(output);
  // A process ended by a signal fails WIFEXITED, so only a regular exit with code 0 passes.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Its bound is 5 s for what it has read; the rest is room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(15));

  const backend::Server reopened({.dataDir = data.Path()});
  for (int i = 0; i < kWriters; ++i) {
    Visitor player = players[i];
    player.url = reopened.Url();
    EXPECT_GE(answered[i], 3) << i;
    // Equality catches both faults: if 57 was the last answer, a stored 58 is a write carried out
    // without an answer, and a stored 56 is an answered one that was lost.
    EXPECT_EQ(player.Read(player.Node() + "/gem"), answered[i]) << i;
  }
  Visitor watcher = watched;
  watcher.url = reopened.Url();
  // A half-sent request that had been carried out would have left a 9 here.
  EXPECT_EQ(watcher.Read(watcher.Node() + "/gem"), 0);
}

// One player's events are held to a rate and a short name, and the log to a size, so that nobody can fill the disk.
TEST(BackendAnalytics, APlayerCanSendOnlySoManyShortEventsAndTheLogHasACap) {
  using Clock = std::chrono::steady_clock;
  // Read on the backend's threads, which learn of a change through a socket only.
  std::atomic<Clock::rep> now = 0;
  const auto wait = [&](int seconds) { now += Clock::duration(std::chrono::seconds(seconds)).count(); };
  const TempDir data;
  backend::Limits limits;
  limits.eventBurst = 3;
  limits.eventIntervalSeconds = 10;
  limits.analyticsLogBytes = 1000;
  backend::Server server{{.dataDir = data.Path(), .limits = limits, .clock = [&now] {
                            return Clock::time_point(Clock::duration(now.load()));
                          }}};
  const Visitor player = SignIn(server.Url(), "anonymous"), other = SignIn(server.Url(), "anonymous");
  const auto post = [](const Visitor& who, const std::string& name) {
    return who.Send("POST", "/analytics", json{{"name", name}}.dump());
  };
  // The three events that follow still pass, so a refused name uses up none of the burst.
  EXPECT_EQ(post(player, std::string(1000, 'n')).status, 400);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(post(player, "lobby_open").status, 200);
  const auto held = post(player, "lobby_open");
  EXPECT_EQ(held.status, 429);
  // The clock has not moved since the burst, so a full interval is left.
  EXPECT_EQ(held.get_header_value("Retry-After"), "10");
  EXPECT_EQ(post(other, "lobby_open").status, 200);
  wait(10);
  EXPECT_EQ(post(player, "lobby_open").status, 200);

  // The 10 s between events rule out the rate limit. The statuses are not checked, because the log
  // fills up somewhere along the way.
  for (int i = 0; i < 20; ++i) {
    wait(10);
    post(player, "lobby_open");
  }
  // This player has sent only one event, long before on the manual clock, so the refusal comes
  // from the full log and not from the rate.
  EXPECT_EQ(post(other, "lobby_open").status, 507);
  EXPECT_LE(std::filesystem::file_size(data / "analytics.log"), 1000U);
}

}  // namespace
}  // namespace test
