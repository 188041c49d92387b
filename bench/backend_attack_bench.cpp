// The backend under hostile clients: another player's small read on an idle backend, and during each attack, as a
// ratio to the idle one. Attackers come from other loopback addresses than the player, as they would from the internet.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "server/server.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kReads = 40;
constexpr double kGiveUpSeconds = 5;
constexpr auto kWarmUp = std::chrono::seconds(3);

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

void RaiseFileLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

int Connect(int port, const std::string& from) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in source{AF_INET, 0, {}};
  inet_pton(AF_INET, from.c_str(), &source.sin_addr);
  const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
  if (bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
      connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

struct Session {
  std::string uid, token;
};

Session SignUp(const std::string& url) {
  const auto answer = httplib::Client(url).Post("/auth/anonymous", "{}", "application/json");
  const json body = json::parse(answer->body);
  return {body["uid"], body["token"]};
}

// The milliseconds until a small read of the player's own record is answered, on a new connection each time, tried
// again when refused; kGiveUpSeconds when it never is.
std::vector<double> SmallReads(const std::string& url, const Session& player) {
  std::vector<double> times;
  const httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
  for (int i = 0; i < kReads; ++i) {
    const auto start = Clock::now();
    const auto giveUpAt = start + std::chrono::duration<double>(kGiveUpSeconds);
    for (;;) {
      httplib::Client client(url);
      client.set_connection_timeout(kGiveUpSeconds);
      client.set_read_timeout(kGiveUpSeconds);
      const auto answer = client.Get("/db/Users/" + player.uid + "/gem.json", headers);
      if ((answer && answer->status == 200) || Clock::now() > giveUpAt) break;
    }
    times.push_back(
        std::min(kGiveUpSeconds * 1000, std::chrono::duration<double, std::milli>(Clock::now() - start).count()));
  }
  std::ranges::sort(times);
  return times;
}

// Runs `attack` on threads of its own until the reads are done.
class Attack {
 public:
  Attack(int threads, std::function<void(int, const std::atomic<bool>&)> attack) : attack(std::move(attack)) {
    for (int i = 0; i < threads; ++i) attackers.emplace_back([this, i] { this->attack(i, stop); });
    std::this_thread::sleep_for(kWarmUp);
  }
  ~Attack() {
    stop = true;
    attackers.clear();
  }

 private:
  std::function<void(int, const std::atomic<bool>&)> attack;
  std::atomic<bool> stop = false;
  std::vector<std::jthread> attackers;
};

// Keeps `count` connections open from `address`, each sending one byte of a header that never ends every second.
void SlowClients(int port, const std::string& address, int count, const std::atomic<bool>& stop) {
  std::vector<int> open;
  const std::string drip = "GET /ping HTTP/1.1\r\nX-Slow: ";
  size_t at = 0;
  while (!stop) {
    while (static_cast<int>(open.size()) < count && !stop) {
      const int descriptor = Connect(port, address);
      if (descriptor < 0) break;
      open.push_back(descriptor);
    }
    const char byte = at < drip.size() ? drip[at] : 'a';
    ++at;
    std::erase_if(open, [&](int descriptor) {
      if (send(descriptor, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) return false;
      close(descriptor);
      return true;
    });
    for (int tick = 0; tick < 10 && !stop; ++tick) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (int descriptor : open) close(descriptor);
}

// Sends one header line for ever, from a fixed buffer, again on a new connection whenever one is closed.
void EndlessHeader(int port, const std::string& address, const std::atomic<bool>& stop) {
  const std::string start = "GET /ping HTTP/1.1\r\nX-Long: ";
  const std::string more(64 << 10, 'a');
  while (!stop) {
    const int descriptor = Connect(port, address);
    if (descriptor < 0) continue;
    const timeval patience{.tv_sec = 1};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    bool sent = send(descriptor, start.data(), start.size(), MSG_NOSIGNAL) > 0;
    for (size_t total = 0; sent && !stop && total < (31u << 20); total += more.size())
      sent = send(descriptor, more.data(), more.size(), MSG_NOSIGNAL) > 0;
    close(descriptor);
  }
}

// Sends a chunked body that would be 30 MiB and holds back its last chunk, again whenever the connection is closed.
void HeldBackChunkedBody(int port, const std::string& address, const std::atomic<bool>& stop) {
  const std::string head = "POST /analytics HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  const std::string chunk = fmt::format("{:x}\r\n{}\r\n", 64 << 10, std::string(64 << 10, 'a'));
  while (!stop) {
    const int descriptor = Connect(port, address);
    if (descriptor < 0) continue;
    const timeval patience{.tv_sec = 1};
    setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    bool sent = send(descriptor, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    for (size_t total = 0; sent && !stop && total < (30u << 20); total += 64 << 10)
      sent = send(descriptor, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
    while (sent && !stop) {
      char byte = 0;
      if (recv(descriptor, &byte, 1, MSG_DONTWAIT) == 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    close(descriptor);
  }
}

// Sends one request and reads nothing of its answer until told to stop.
void UnreadAnswer(int port, const std::string& address, const std::string& request, const std::atomic<bool>& stop) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int small = 4096;
  setsockopt(descriptor, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  sockaddr_in source{AF_INET, 0, {}};
  inet_pton(AF_INET, address.c_str(), &source.sin_addr);
  if (bind(descriptor, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
    close(descriptor);
    return;
  }
  const sockaddr_in target{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0)
    send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  close(descriptor);
}

// Samples the process's resident size until told to stop.
void WatchMemory(std::atomic<double>& peak, const std::atomic<bool>& stop) {
  while (!stop) {
    peak = std::max(peak.load(), ResidentMegabytes());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Fills a record as far as its cap in bytes allows, in values of nearly a body's size each.
void FillRecord(const std::string& url, const Session& attacker) {
  const httplib::Headers headers{{"Authorization", "Bearer " + attacker.token}};
  for (int part = 0; part < 20; ++part) {
    httplib::Client(url).Put(fmt::format("/db/Users/{}/big{}.json", attacker.uid, part), headers,
                             json(std::string(1'000'000, 'a' + part)).dump(), "application/json");
  }
}

void BackendUnderAttack(benchmark::State& state) {
  RaiseFileLimit();
  const test::TempDir folder;
  backend::Server server({.dataDir = folder / "server"});
  server.AddStaff("staff@example.com", "correct horse");
  const std::string url = server.Url();
  const int port = server.Port();
  const Session player = SignUp(url);
  httplib::Client(url).Put("/db/Users/" + player.uid + "/gem.json", {{"Authorization", "Bearer " + player.token}}, "5",
                           "application/json");

  std::map<std::string, std::vector<double>> reads;
  std::map<std::string, double> figures;
  double growth = 0;
  for (auto _ : state) {
    reads["idle"] = SmallReads(url, player);
    {
      const Attack attack(1, [&](int, const auto& stop) { SlowClients(port, "127.0.0.2", 4096, stop); });
      reads["slow_clients"] = SmallReads(url, player);
    }
    {
      const Attack attack(
          16, [&](int i, const auto& stop) { SlowClients(port, fmt::format("127.0.1.{}", i + 1), 256, stop); });
      reads["slow_clients_16_addresses"] = SmallReads(url, player);
    }
    {
      const double before = ResidentMegabytes();
      std::atomic<double> peak = before;
      const Attack attack(9, [&](int i, const auto& stop) {
        if (i < 8) return EndlessHeader(port, fmt::format("127.0.2.{}", i + 1), stop);
        while (!stop) {
          peak = std::max(peak.load(), ResidentMegabytes());
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
      });
      reads["long_headers"] = SmallReads(url, player);
      growth = peak - before;
    }
    {
      // One player fills their record as far as it takes, follows it with streams and writes to it without pause.
      const Session attacker = SignUp(url);
      const httplib::Headers headers{{"Authorization", "Bearer " + attacker.token}};
      const std::string record = "/db/Users/" + attacker.uid;
      for (int part = 0; part < 24; ++part)
        httplib::Client(url).Put(fmt::format("{}/part{}.json", record, part), headers,
                                 json(std::vector(10'000, part)).dump(), "application/json");
      const Attack attack(21, [&](int i, const auto& stop) {
        httplib::Client client(url);
        if (i < 20) {
          httplib::Headers streaming = headers;
          streaming.emplace("Accept", "text/event-stream");
          client.set_read_timeout(1);
          while (!stop) client.Get(record + ".json", streaming, [&](const char*, size_t) { return !stop; });
          return;
        }
        for (int value = 0; !stop; ++value)
          client.Put(record + "/tiny.json", headers, std::to_string(value), "application/json");
      });
      reads["big_record"] = SmallReads(url, player);
    }
    {
      // Forty connections from one address each send a chunked body of 30 MiB and hold back its last chunk.
      const double before = ResidentMegabytes();
      std::atomic<double> peak = before;
      {
        const Attack attack(41, [&](int i, const auto& stop) {
          if (i < 40) return HeldBackChunkedBody(port, "127.0.3.1", stop);
          WatchMemory(peak, stop);
        });
        reads["held_back_chunked_bodies"] = SmallReads(url, player);
      }
      figures["held_back_chunked_bodies_growth_MB"] = peak - before;
      figures["held_back_chunked_bodies_kept_MB"] = ResidentMegabytes() - before;
    }
    {
      // One player fills their record, then opens 8 streams and 16 plain reads of it and reads none of the answers.
      const Session attacker = SignUp(url);
      FillRecord(url, attacker);
      const std::string request =
          fmt::format("GET /db/Users/{}.json HTTP/1.1\r\nAuthorization: Bearer {}\r\n", attacker.uid, attacker.token);
      const double before = ResidentMegabytes();
      std::atomic<double> peak = before;
      const Attack attack(25, [&](int i, const auto& stop) {
        if (i == 24) return WatchMemory(peak, stop);
        UnreadAnswer(port, "127.0.4.1", request + (i < 8 ? "Accept: text/event-stream\r\n\r\n" : "\r\n"), stop);
      });
      reads["unread_answers"] = SmallReads(url, player);
      figures["unread_answers_growth_MB"] = peak - before;
    }
    {
      // One player fills their record, then sends one update of 8,000 short paths after another.
      const Session attacker = SignUp(url);
      FillRecord(url, attacker);
      json paths;
      for (int i = 0; i < 8000; ++i) paths[fmt::format("p{}", i)] = i;
      const std::string update = paths.dump();
      std::vector<double> patches;
      std::mutex patchesMutex;
      {
        const Attack attack(1, [&](int, const auto& stop) {
          httplib::Client client(url);
          const httplib::Headers headers{{"Authorization", "Bearer " + attacker.token}};
          while (!stop) {
            const auto start = Clock::now();
            client.Patch(fmt::format("/db/Users/{}.json", attacker.uid), headers, update, "application/json");
            const std::scoped_lock lock(patchesMutex);
            patches.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
          }
        });
        reads["many_paths_update"] = SmallReads(url, player);
      }
      std::ranges::sort(patches);
      if (!patches.empty()) figures["many_paths_update_ms"] = patches[patches.size() / 2];
    }
    {
      // Not an attack on a weakness: as many clients as the sign-in attack below, asking for nothing. What it costs
      // the player is what any flood of requests costs on this machine.
      const Attack attack(40, [&](int, const auto& stop) {
        httplib::Client client(url);
        while (!stop) client.Get("/ping");
      });
      reads["ping_flood"] = SmallReads(url, player);
    }
    {
      const Attack attack(40, [&](int i, const auto& stop) {
        const std::string guess = json{{"email", "staff@example.com"}, {"password", "wrong horse"}}.dump();
        httplib::Client client(url);
        while (!stop) {
          if (i < 24)
            client.Post("/auth/password", guess, "application/json");
          else
            client.Post("/auth/anonymous", "{}", "application/json");
        }
      });
      reads["sign_ins"] = SmallReads(url, player);
    }
  }

  const auto median = [](const std::vector<double>& times) { return times[times.size() / 2]; };
  const double idle = median(reads["idle"]);
  state.counters["idle_read_ms"] = idle;
  for (const auto& [name, times] : reads) {
    if (name == "idle") continue;
    state.counters[name + "_x"] = median(times) / idle;
    state.counters[name + "_worst_ms"] = times.back();
  }
  state.counters["long_headers_growth_MB"] = growth;
  for (const auto& [name, figure] : figures) state.counters[name] = figure;
}
BENCHMARK(BackendUnderAttack)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
