// The counts of the cloud record (tickets, gems and item counts) against every writer at once: the game, whose writes
// may fail or land with their answers lost; the run that is quit or killed; the staff; and a second device. Each change
// must be counted exactly once, in the game and in the cloud alike.
#include <fmt/core.h>

#include <random>

#include "data/tables/table.h"
#include "online/cloud/unsent_changes.h"
#include "tests/online/online_game_test.h"
#include "tests/support/game/fault_proxy.h"

namespace {

using namespace test;
using Fault = FaultProxy::Fault;
using nlohmann::json;

constexpr int kStamps = 12;  // an item of which up to 99 are held

class CloudCounts : public OnlineGameTest {
 public:
  CloudCounts() { game.options.serverUrl = proxy.Url(); }

  // The same provider account on each device; a device signs in the first time only.
  void StartDevice(int device) {
    proxy.SetWriteFault(Fault::None);
    game.options.dataFolder = folder.Path() / fmt::format("device{}", device);
    game.Start();
    if (devicesSignedIn.insert(device).second) {
      BootToSignIn();
      ProvidersAnswer("ada");
      SignIns().SignInWithGoogle();
      WaitForTitle();
    } else {
      BootToTitle();
    }
    Settle();
    player = Me();
  }

  void End(bool isKill) {
    isKill ? game.Kill() : game.Quit();
    proxy.SetWriteFault(Fault::None);
  }

  // As the console changes a count: a difference added in a transaction, straight to the backend.
  void StaffAdd(const std::string& path, int amount) {
    const Visitor staffer{player.url, staff.uid, staff.token};
    const std::string address = fmt::format("/db/{}/userData/{}.json", player.Node(), path);
    for (int tries = 0; tries < 20; ++tries) {
      const httplib::Response read = staffer.Send("GET", address);
      ASSERT_EQ(read.status, 200);
      const json value = json::parse(read.body);
      const int count = value.is_number() ? value.get<int>() : 0;
      const httplib::Response written =
          staffer.Send("PUT", address, json(count + amount).dump(), {{"If-Match", read.get_header_value("ETag")}});
      if (written.status == 200) return;
      ASSERT_EQ(written.status, 412);
    }
    FAIL() << "the staff's change met a conflict every time";
  }

  int CloudCount(const std::string& path) {
    const json value = Stored("userData/" + path);
    return value.is_number() ? value.get<int>() : 0;
  }

  // Both in the cloud and in the game.
  void ExpectCounts(int tickets, int stamps) {
    Settle();
    EXPECT_EQ(CloudCount("ticket"), tickets);
    EXPECT_EQ(Save().GetTicketAmount(), std::max(0, tickets));
    EXPECT_EQ(CloudCount(fmt::format("item/{}", kStamps)), stamps);
    EXPECT_EQ(Save().GetItemCnt(kStamps), std::max(0, stamps));
  }

  static void ChangeTickets(int amount) { Save().SetTicketAmount(amount); }
  static void ChangeStamps(int amount) {
    Save().SetItemCnt(*std::ranges::find_if(Table::Item(), [](const Item& item) { return item.num == kStamps; }),
                      amount);
  }

  // The next write of a count meets `fault`; a failure lasts for the rest of the run, as when the network has gone.
  void ChangeWith(Fault fault, const std::function<void()>& change) {
    if (fault == Fault::Fail) proxy.SetWriteFault(Fault::Fail);
    if (fault == Fault::LoseAnswer) proxy.FaultNextWrites(Fault::LoseAnswer, 1, "/userData.json");
    change();
    Settle();
  }

  // Starts device 1 with 30 tickets and no stamps, in the game and the cloud.
  void StartWith30Tickets() {
    StartDevice(1);
    HoldCount("ticket", 30);
    HoldCount(fmt::format("item/{}", kStamps), 0);
  }

  TempDir folder;
  FaultProxy proxy{game.Backend().Url()};
  Visitor staff = SignInAsNewStaff(game.Backend(), "staff@example.com");
  std::set<int> devicesSignedIn;
  Visitor player;  // as of the last start
};

TEST_F(CloudCounts, EachRowOfTheTableEndsWithEveryChangeCountedOnce) {
  struct Row {
    const char* runs;
    std::function<void(CloudCounts&)> play;
    int tickets;
  };
  const Row rows[] = {
      {"-1 failed", [](CloudCounts& t) { t.ChangeWith(Fault::Fail, [] { ChangeTickets(-1); }); }, 29},
      {"-1 lost, then +5 failed",
       [](CloudCounts& t) {
         t.ChangeWith(Fault::LoseAnswer, [] { ChangeTickets(-1); });
         t.ChangeWith(Fault::Fail, [] { ChangeTickets(5); });
       },
       34},
      {"-1 lost; staff +747 before the next start",
       [](CloudCounts& t) {
         t.ChangeWith(Fault::LoseAnswer, [] { ChangeTickets(-1); });
         t.proxy.SetWriteFault(Fault::Fail);  // the game never hears that it landed
         t.StaffAdd("ticket", 747);
       },
       776},
      {"-1 lost, -1 lost, -1 failed",
       [](CloudCounts& t) {
         t.ChangeWith(Fault::LoseAnswer, [] { ChangeTickets(-1); });
         t.ChangeWith(Fault::LoseAnswer, [] { ChangeTickets(-1); });
         t.ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
       },
       27},
      {"online: staff +100, then -1 in the game",
       [](CloudCounts& t) {
         t.StaffAdd("ticket", 100);
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
         t.ExpectCounts(129, 0);
       },
       129},
      {"staff -40 (cloud -10, shown 0); +5 failed",
       [](CloudCounts& t) {
         t.StaffAdd("ticket", -40);
         t.End(false);
         t.StartDevice(1);
         t.ExpectCounts(-10, 0);
         t.ChangeWith(Fault::Fail, [] { ChangeTickets(5); });
       },
       5},
  };
  for (const bool isKill : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(fmt::format("{}, then a {}", row.runs, isKill ? "kill" : "quit"));
      StartWith30Tickets();
      row.play(*this);
      End(isKill);
      StartDevice(1);
      ExpectCounts(row.tickets, 0);
      End(false);
    }
  }
}

// A start takes the item counts from the cloud as it takes the balances, so that a change by staff stands.
TEST_F(CloudCounts, AStaffChangeOfAnItemReachesTheGameAtTheNextStart) {
  StartWith30Tickets();
  End(false);
  StaffAdd(fmt::format("item/{}", kStamps), 5);
  StartDevice(1);
  ExpectCounts(30, 5);
  ChangeWith(Fault::None, [] { ChangeStamps(2); });
  ExpectCounts(30, 7);
}

// Device A pays a ticket that never reaches the cloud; device B plays on; A's leftover is then older than the record.
TEST_F(CloudCounts, AnotherDeviceHavingPlayedDropsWhatThisOneLeftUnsent) {
  StartWith30Tickets();
  ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
  End(false);
  StartDevice(2);
  ChangeWith(Fault::None, [] { ChangeTickets(-1); });
  End(false);
  StartDevice(1);
  ExpectCounts(29, 0);
}

// Claim all makes one write a mail; a kill at once may land the first without its answer.
TEST_F(CloudCounts, AKillRightAfterSeveralChangesCountsEachOnce) {
  for (int changes = 1; changes <= 3; ++changes) {
    SCOPED_TRACE(changes);
    StartWith30Tickets();
    for (int k = 0; k < changes; ++k) ChangeStamps(1);
    test::Wait(0.05f);
    End(true);
    StartDevice(1);
    ExpectCounts(30, changes);
    End(false);
  }
}

// A write that the cloud turns down for the rest of the run is neither dropped nor kept half: the next start sends the
// count and the mail's receipt together.
TEST_F(CloudCounts, WritesRefusedForTheRestOfARunAreSentByTheNextStart) {
  for (const bool isKill : {false, true}) {
    SCOPED_TRACE(isKill ? "kill" : "quit");
    StartWith30Tickets();
    proxy.SetWriteFault(Fault::Refuse);
    ChangeStamps(2);
    ChangeTickets(5);
    const std::string mail = isKill ? "killed" : "quit";
    Cloud().RemoveMyMailBox({.id = mail}, true);
    Settle();
    EXPECT_EQ(CloudCount("ticket"), 30);
    End(isKill);
    StartDevice(1);
    ExpectCounts(35, 2);
    EXPECT_TRUE(Stored("mail/getMail/" + mail).is_string());
    End(false);
  }
}

// Random sequences of these events, against a model that counts each change once. A sequence that ever failed is kept
// as a fixed seed.
TEST_F(CloudCounts, RandomSequencesOfChangesFaultsEndsStaffAndDevicesCountEachChangeOnce) {
  const char* seedsFromEnvironment = std::getenv("QUORINEL_COUNT_SEQUENCES");
  const int sequences = seedsFromEnvironment ? std::atoi(seedsFromEnvironment) : 6;
  const std::vector<unsigned> fixedSeeds = {};
  std::vector<unsigned> seeds = fixedSeeds;
  const unsigned firstSeed = std::random_device()();
  for (int k = 0; k < sequences; ++k) seeds.push_back(firstSeed + static_cast<unsigned>(k));

  for (const unsigned seed : seeds) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    const auto roll = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };

    int device = 1 + roll(2);
    StartDevice(device);
    HoldCount("ticket", 30);
    HoldCount(fmt::format("item/{}", kStamps), 0);
    int cloudTickets = 30, cloudStamps = 0;
    int lastDevice = device;  // whose id the record holds
    // By device: the tickets and stamps that did not land, none where no change was made.
    std::map<int, std::pair<std::optional<int>, std::optional<int>>> unsent;
    bool isOffline = false;
    const auto applied = [](int cloud, int change) { return std::max(0, cloud) + change; };

    for (int step = 0; step < 14 && !HasFailure(); ++step) {
      const int event = roll(10);
      if (event < 5) {
        const bool isStamps = roll(3) == 0;
        const int held = isStamps ? Save().GetItemCnt(kStamps) : Save().GetTicketAmount();
        int change = 1 + roll(5);
        if (roll(2) == 0 && held >= 2) change = -1 - roll(2);
        if (isStamps && held + change > 90) change = -1;  // below the most that can be held
        const Fault fault = isOffline ? Fault::Fail : std::array{Fault::None, Fault::Fail, Fault::LoseAnswer}[roll(3)];
        isOffline = isOffline || fault == Fault::Fail;
        ChangeWith(fault, [&] { isStamps ? ChangeStamps(change) : ChangeTickets(change); });
        int& cloud = isStamps ? cloudStamps : cloudTickets;
        std::optional<int>& left = isStamps ? unsent[device].second : unsent[device].first;
        if (isOffline) {
          left = left.value_or(0) + change;
        } else {
          cloud = applied(cloud, change);
        }
      } else if (event < 7) {
        const bool isStamps = roll(3) == 0;
        const int change = roll(4) == 0 ? -40 : 1 + roll(isStamps ? 5 : 100);
        StaffAdd(isStamps ? fmt::format("item/{}", kStamps) : "ticket", change);
        (isStamps ? cloudStamps : cloudTickets) += change;
      } else {
        End(roll(2) == 0);
        isOffline = false;
        device = roll(3) == 0 ? 3 - device : device;
        StartDevice(device);
        auto& [tickets, stamps] = unsent[device];
        if (lastDevice == device && tickets) cloudTickets = applied(cloudTickets, *tickets);
        if (lastDevice == device && stamps) cloudStamps = applied(cloudStamps, *stamps);
        tickets = stamps = std::nullopt;
        lastDevice = device;
        ExpectCounts(cloudTickets, cloudStamps);
      }
    }
    End(false);
    StartDevice(lastDevice);
    auto& [tickets, stamps] = unsent[lastDevice];
    if (tickets) cloudTickets = applied(cloudTickets, *tickets);
    if (stamps) cloudStamps = applied(cloudStamps, *stamps);
    ExpectCounts(cloudTickets, cloudStamps);
    End(false);
    if (HasFailure()) break;
  }
}

}  // namespace
