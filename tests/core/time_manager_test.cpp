/*
 * Runs the network clock against a time server that the test plays itself, so that each answer,
 * its timing and its absence are under control. The clock asks from a thread of its own and posts
 * the result, which takes effect when frames are stepped; the tests therefore step before they
 * read the time. The server answers whoever asked last, so a request has to be awaited before an
 * answer is sent.
 */
#include "core/time_manager.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/data/data_test.h"

using namespace std::chrono_literals;
using namespace std::string_literals;

namespace {

// 2030-01-01 00:00:00.5 UTC.
const std::string kAnswer = std::string(40, '\0') + "\xF4\x86\x57\x00\x80\0\0\0"s;
// The half second has an exact double, so the tests can compare for equality.
constexpr double kAnsweredTime = 1'893'456'000.5;

// The test itself plays the time server, on a loopback socket.
class NetworkClock : public test::DataTest {
 protected:
  // No port is named, so the system picks a free one at bind, and getsockname then tells which.
  // Tests running side by side do not collide.
  NetworkClock() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~NetworkClock() override { close(server); }

  TimeManager& Start(std::chrono::milliseconds timeout, std::chrono::milliseconds interval) {
    SceneObject& object = Scene::Root().AddChild("Clock");
    TimeManager& clock = object.Add<TimeManager>(SntpOptions{"127.0.0.1", port, timeout, interval});
    object.Wake();
    return clock;
  }

  // Also notes the sender, to whom Answer replies. The limit of 30 seconds turns a clock that
  // never asks into a failure instead of a hang.
  std::string AwaitRequest() {
    pollfd waiting{server, POLLIN, 0};
    if (poll(&waiting, 1, 30'000) != 1) throw test::StepFailed("no request came");
    // Longer than the 48 bytes expected, so that a request that is too long is noticed.
    std::string request(64, '\0');
    socklen_t size = sizeof client;
    request.resize(recvfrom(server, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&client), &size));
    return request;
  }

  void Answer(const std::string& bytes) {
    sendto(server, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof client);
  }

  const int server = socket(AF_INET, SOCK_DGRAM, 0);
  int port = 0;
  sockaddr_in client{};
};

TEST_F(NetworkClock, TakesTheAnswerAndRunsOnFromIt) {
  // With an hour for both, the clock neither gives up waiting nor asks again during the test.
  TimeManager& clock = Start(1h, 1h);
  EXPECT_EQ(AwaitRequest(), "\x1B" + std::string(47, '\0'));
  EXPECT_TRUE(clock.ServerTime().IsMin());

  Answer(kAnswer);
  test::StepFrames();
  EXPECT_EQ(clock.ServerTime().UnixSeconds(), kAnsweredTime);
  test::Wait(100.5f);
  // The clock runs on in whole seconds: 100.5 have passed, and 100 are added.
  EXPECT_EQ(clock.ServerTime().UnixSeconds(), kAnsweredTime + 100);

  engine->Quit();
  test::StepFrames();
  EXPECT_EQ(Save().LastLoginTime().UnixSeconds(), kAnsweredTime + 100);
  // The engine's end must now cut the hour's pause short.
}

TEST_F(NetworkClock, StartsFromTheDeviceWhenTheFirstQueryFails) {
  // No answer at all, one that is a byte short, and one of full length that holds no time.
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), {kAnswer.substr(0, 47)}, {std::string(48, '\0')}}) {
    RestartGame();
    // Only the missing answer gets a short timeout; the other two must arrive before the clock
    // gives up.
    TimeManager& clock = Start(answer ? 1h : 1ms, 0ms);
    AwaitRequest();
    if (answer) Answer(*answer);
    test::StepFrames();
    EXPECT_NEAR(clock.ServerTime() - DateTime::Now(), 0, 0.1);

    clock.StopThread();
    pollfd waiting{server, POLLIN, 0};
    // With a pause of 0, a second query would follow the first at once, so an empty socket shows
    // that the clock stopped asking after the failure.
    EXPECT_EQ(poll(&waiting, 1, 0), 0) << "it asked again";
  }
}

TEST_F(NetworkClock, ALaterFailureKeepsTheTimeAndTheNextAnswerCorrectsIt) {
  TimeManager& clock = Start(1h, 0ms);
  AwaitRequest();
  // A request shows that the result of the one before has been posted.
  auto exchange = [&](const std::string& answer) {
    Answer(answer);
    AwaitRequest();
    test::StepFrames();
    return clock.ServerTime().UnixSeconds() - kAnsweredTime;
  };
  EXPECT_EQ(exchange(kAnswer), 0);
  test::Wait(2.2f);
  // Garbage leaves the clock at the 2 whole seconds it had run; the next good answer sets it back
  // to 0.
  EXPECT_EQ(exchange("garbage"), 2);
  EXPECT_EQ(exchange(kAnswer), 0);
}

}  // namespace
