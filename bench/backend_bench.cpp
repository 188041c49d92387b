// The backend under load: real clients on loopback, and the cost of a write as the number of players grows.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <random>

#include "engine/engine.h"
#include "server/json_tree.h"
#include "server/server.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/database_watch.h"
#include "services/service_config.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

using namespace services;

constexpr int kPlayers = 100;

struct Loopback {
  Loopback() { ServiceConfig::Current().UseServer(server.Url()); }

  // Frames of no length: nothing times out, however slow the machine.
  void StepUntil(const auto& condition) {
    while (!condition()) engine.Step(0);
  }

  test::TempDir folder;
  // A hundred players sign up from one address at once.
  backend::Server server{{.dataDir = folder / "server", .limits = {.signUpBurst = 1000}}};
  Engine engine{{.display = {.headless = true},
                 .dataFolder = folder / "data",
                 .manualClock = true,
                 .calendarStart = test::calendar::UnixNow()}};
};

struct Player {
  CloudDatabase database;
  std::optional<DatabaseRef> record;
  std::unique_ptr<DatabaseWatch> watch;
  int seen = 0;
  std::string wentBack;  // what it saw after what, once it has seen an older value after a newer one
};

// The floor: as many requests at a time, to an address that does nothing.
void BackendPingFloor(benchmark::State& state) {
  Loopback loopback;
  for (auto _ : state) {
    int answered = 0;
    for (int i = 0; i < kPlayers; ++i)
      Http::Send({.url = ServiceConfig::Current().connectivityUrl}, Owner::Engine(), [&](HttpResponse) { ++answered; });
    loopback.StepUntil([&] { return answered == kPlayers; });
  }
  state.SetItemsProcessed(state.iterations() * kPlayers);
}
BENCHMARK(BackendPingFloor)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The worst case: every write is a request of its own, and comes back through its player's watch.
void BackendMirrorWrites(benchmark::State& state) {
  Loopback loopback;
  CloudAuth auth;
  std::array<Player, kPlayers> players;
  for (Player& player : players) {
    auth.Authenticate(Credential::Anonymous(), auth, [&](const AuthResult& result) {
      player.record = player.database.Root(result.user.value()).Child("Users/" + result.user->uid + "/userData");
      // A stream may pass over values that it coalesces, but must never go back to an older one.
      player.watch = player.record->Child("gem").Watch([&](const Json& gems) {
        if (!gems.is_number_integer()) return;
        const int value = gems.get<int>();
        if (value < player.seen && player.wentBack.empty())
          player.wentBack = fmt::format("{} after {}", value, player.seen);
        player.seen = std::max(player.seen, value);
      });
    });
    loopback.StepUntil([&] { return player.watch != nullptr; });
  }
  loopback.engine.Step(0);

  int gems = 0;
  for (auto _ : state) {
    ++gems;
    for (Player& player : players) player.record->Mirror({{"gem", gems}});
    loopback.StepUntil(
        [&] { return std::ranges::all_of(players, [&](const Player& p) { return p.database.IsIdle(); }); });
  }
  state.SetItemsProcessed(state.iterations() * kPlayers);

  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  const auto allArrived = [&] { return std::ranges::all_of(players, [&](const Player& p) { return p.seen == gems; }); };
  loopback.StepUntil([&] { return allArrived() || std::chrono::steady_clock::now() > giveUpAt; });
  for (const Player& player : players) {
    if (!player.wentBack.empty())
      return state.SkipWithError(fmt::format("a stream went back to an older value: {}", player.wentBack).c_str());
  }
  for (const Player& player : players) {
    if (player.seen != gems)
      return state.SkipWithError(
          fmt::format("a write was lost: a stream ended at {} of {}", player.seen, gems).c_str());
  }
}
BENCHMARK(BackendMirrorWrites)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// A hundred players, spread over all that are stored, are playing. The figure for 100 stored is the other's floor.
void BackendWriteByStoredPlayers(benchmark::State& state) {
  const test::TempDir folder;
  backend::JsonTree tree(folder / "database.sqlite");
  const auto recordOf = [](int player) { return backend::NodePath(fmt::format("Users/{:028}/userData", player)); };
  const Json record{{"gem", 0}, {"ticket", 0}, {"id", 100010}, {"item", std::vector(27, 0)}};
  const int stored = static_cast<int>(state.range(0));
  for (int first = 0; first < stored; first += kPlayers) {
    std::vector<backend::Replacement> batch;
    for (int player = first; player < first + kPlayers; ++player) batch.emplace_back(recordOf(player), record);
    tree.Write(std::move(batch));
  }

  std::mt19937 random(1);
  for (auto _ : state) {
    const int player = static_cast<int>(random() % kPlayers) * (stored / kPlayers);
    tree.Write({backend::Replacement(recordOf(player).Child("gem"), random() % 1000)});
  }
}
BENCHMARK(BackendWriteByStoredPlayers)
    ->Arg(100)
    ->Arg(100'000)
    ->Iterations(20'000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
