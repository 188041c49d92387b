/*
 * Asks a time server for the time from a thread of its own, and posts each result to the main
 * queue, where the callback runs. The thread and the client share a Session, so the thread can
 * finish safely in memory after the client is gone. The session's state says whether the thread is
 * inside a name look-up, and a socket pair wakes it from its other waits.
 */
#include "core/sntp_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "engine/os/main_queue.h"

namespace {

using Packet = std::array<std::uint8_t, 48>;

constexpr std::uint8_t kClientRequest = 0x1B;  // no leap warning, version 3, client mode
constexpr int kTransmitTimeOffset = 40;
constexpr double kSecondsFrom1900To1970 = 2'208'988'800;

struct Descriptor {
  int number = -1;
  ~Descriptor() {
    if (number >= 0) close(number);
  }
};

std::uint64_t BigEndianWord(const Packet& packet, int offset) {
  std::uint64_t word = 0;
  // The most significant byte comes first: 0, 0, 1, 2 gives 258.
  for (int i = 0; i < 4; ++i) word = word << 8 | packet[offset + i];
  return word;
}

std::optional<double> TransmitTime(const Packet& answer) {
  const std::uint64_t seconds = BigEndianWord(answer, kTransmitTimeOffset);
  const std::uint64_t fraction = BigEndianWord(answer, kTransmitTimeOffset + 4);
  if (seconds == 0 && fraction == 0) return std::nullopt;
  // The fraction counts in units of 1/2^32 second, so half of that range, 2^31, becomes 500
  // milliseconds. Seconds 2208988801 with that fraction gives 1.5 seconds after 1970 began.
  return static_cast<double>(seconds * 1000 + (fraction * 1000 >> 32)) / 1000 - kSecondsFrom1900To1970;
}

}  // namespace

// Shared with the thread, which may outlive the client while it waits for the name service.
struct SntpClient::Session {
  enum class State { Running, Resolving, Stopped };

  // Whether `socket` (none when negative) has something to read within the time; a stop ends the wait.
  bool Wait(int socket, std::chrono::milliseconds time) const {
    // poll skips a negative descriptor, so Wait(-1, time) is a sleep that a stop can cut short.
    pollfd watched[] = {{socket, POLLIN, 0}, {stopReceiver.number, POLLIN, 0}};
    while (poll(watched, 2, static_cast<int>(time.count())) < 0 && errno == EINTR) {
    }
    return watched[0].revents != 0;
  }

  // Fails when the state is no longer `from`, so a stop is never overwritten.
  bool Move(State from, State to) { return state.compare_exchange_strong(from, to); }

  std::optional<double> Query() {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* found = nullptr;
    if (!Move(State::Running, State::Resolving)) return std::nullopt;
    const int error = getaddrinfo(options.host.c_str(), std::to_string(options.port).c_str(), &wanted, &found);
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> address(error ? nullptr : found, freeaddrinfo);
    // A stop during the look-up has replaced Resolving, so this move fails and the query ends
    // without touching the network.
    if (!Move(State::Resolving, State::Running) || !address) return std::nullopt;

    // Connecting a datagram socket sends nothing; it fixes the peer, so recv takes only packets
    // from that address.
    const Descriptor udp{socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    Packet packet{kClientRequest};
    const bool answered = udp.number >= 0 && connect(udp.number, address->ai_addr, address->ai_addrlen) == 0 &&
                          send(udp.number, packet.data(), packet.size(), 0) == std::ssize(packet) &&
                          Wait(udp.number, options.timeout) &&
                          recv(udp.number, packet.data(), packet.size(), 0) == std::ssize(packet);
    return answered ? TransmitTime(packet) : std::nullopt;
  }

  static void Run(std::shared_ptr<Session> session, std::shared_ptr<MainQueue> queue, MainQueue::InFlight firstQuery) {
    for (bool isFirst = true; session->state != State::Stopped; isFirst = false) {
      const std::optional<double> time = session->Query();
      // onQueryEnded is read when the job runs on the main thread, so a job still queued when the
      // client goes finds it cleared. The copy keeps the callable alive even if the call destroys
      // the client.
      queue->Post([session, time] { Call(Callback(session->onQueryEnded), time); });
      firstQuery.reset();
      // Only a failed first query ends the thread; later failures are reported and tried again
      // after the interval.
      if (isFirst && !time) return;
      session->Wait(-1, session->options.interval);
    }
  }

  SntpOptions options;
  Callback onQueryEnded;  // main thread only
  std::atomic<State> state = State::Running;
  Descriptor stopSender, stopReceiver;
};

SntpClient::SntpClient(SntpOptions options, Callback onQueryEnded) : session(std::make_shared<Session>()) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot start the network clock");
  session->stopSender.number = ends[0];
  session->stopReceiver.number = ends[1];
  session->options = std::move(options);
  session->onQueryEnded = std::move(onQueryEnded);

  const std::shared_ptr<MainQueue> queue = MainQueue::Current();
  thread = std::thread(Session::Run, session, queue, queue->BeginWork());
}

SntpClient::~SntpClient() {
  session->onQueryEnded = nullptr;
  // The exchange stops the thread and learns in one step whether it is in a look-up, leaving no
  // gap for it to enter one unseen.
  const bool isResolving = session->state.exchange(Session::State::Stopped) == Session::State::Resolving;
  // The end of the stream stays readable on the other socket, so both a wait in progress and a
  // later one return at once.
  shutdown(session->stopSender.number, SHUT_WR);
  // A name look-up cannot be interrupted, and may take many seconds without a network.
  if (isResolving)
    thread.detach();
  else
    thread.join();
}
