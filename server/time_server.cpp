/*
 * Receives one datagram at a time on its own thread and answers client requests with the
 * calendar's time. Answer builds the reply from the request, and Since1900 gives its timestamps.
 * The destructor sets the stop flag and then wakes the blocked receive; the thread is joined
 * before the socket and the calendar go.
 */
#include "server/time_server.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

namespace backend {
namespace {

using Packet = std::array<uint8_t, 48>;

constexpr uint64_t kSecondsFrom1900To1970 = 2'208'988'800;
constexpr uint8_t kModeBits = 0x07, kVersionBits = 0x38, kClientMode = 3, kServerMode = 4, kStratum = 2;
constexpr size_t kReferenceAt = 16, kOriginateAt = 24, kReceiveAt = 32, kTransmitAt = 40, kTimestampSize = 8;

// Seconds since 1900 as a 32.32 fixed-point number.
uint64_t Since1900(double unixSeconds) {
  // Times before 1970 count as 1970. For 1.5 the high half becomes 2208988801 and the low half
  // 0x80000000, which is half a second.
  const auto micros = static_cast<uint64_t>(std::max(unixSeconds, 0.0) * 1e6);
  return (micros / 1'000'000 + kSecondsFrom1900To1970) << 32 | ((micros % 1'000'000) << 32) / 1'000'000;
}

Packet Answer(const Packet& request, double unixNow) {
  Packet answer{static_cast<uint8_t>((request[0] & kVersionBits) | kServerMode), kStratum, request[2]};
  // The client's own transmit time goes back to it, so that it can match the answer to its
  // request.
  std::copy_n(&request[kTransmitAt], kTimestampSize, &answer[kOriginateAt]);
  const uint64_t now = Since1900(unixNow);
  for (size_t at : {kReferenceAt, kReceiveAt, kTransmitAt}) {
    for (size_t i = 0; i < kTimestampSize; ++i) answer[at + i] = static_cast<uint8_t>(now >> (56 - 8 * i));
  }
  return answer;
}

}  // namespace

double SystemCalendar() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The thread is the last member declared, so it starts once the socket and the calendar are in
// place.
TimeServer::TimeServer(Socket udp, std::function<double()> calendar)
    : udp(std::move(udp)),
      calendar(calendar ? std::move(calendar) : SystemCalendar),
      thread([this](const std::stop_token& stop) { Serve(stop); }) {}

TimeServer::~TimeServer() {
  thread.request_stop();
  udp.Interrupt();
}

void TimeServer::Serve(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    Packet request;
    sockaddr_in peer{};
    socklen_t peerSize = sizeof peer;
    auto* address = reinterpret_cast<sockaddr*>(&peer);
    const ssize_t size = recvfrom(udp.Descriptor(), request.data(), request.size(), 0, address, &peerSize);
    // Passes over errors, short packets and modes other than the client's. As a reply is thus
    // never answered, two servers cannot keep each other busy without end.
    if (size != std::ssize(request) || (request[0] & kModeBits) != kClientMode) continue;
    const Packet answer = Answer(request, calendar());
    sendto(udp.Descriptor(), answer.data(), answer.size(), MSG_NOSIGNAL, address, peerSize);
  }
}

}  // namespace backend
