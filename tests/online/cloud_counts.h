// A fixture for the counts of the cloud record (tickets, gems and item counts) against every writer at once: the game,
// whose writes may fail or land with their answers lost; the run that is quit or killed; the staff; and a second
// device.
#pragma once

#include <fmt/core.h>

#include <atomic>
#include <random>

#include "data/tables/table.h"
#include "tests/online/online_game_test.h"
#include "tests/support/game/fault_proxy.h"

namespace test {

class CloudCounts : public OnlineGameTest {
 public:
  using Fault = FaultProxy::Fault;
  using json = nlohmann::json;
  static constexpr int kStamps = 12;  // an item of which up to 99 are held

  CloudCounts() { game.options.serverUrl = proxy.Url(); }

  // The same provider account (`accountName`) on each device; a device signs in the first time only.
  void StartDevice(int device) {
    proxy.SetWriteFault(Fault::None);
    game.options.dataFolder = folder.Path() / fmt::format("{}device{}", folderPrefix, device);
    game.Start();
    if (devicesSignedIn.insert(device).second) {
      BootToSignIn();
      ProvidersAnswer(accountName);
      SignIns().SignInWithGoogle();
      WaitForTitle();
    } else {
      BootToTitle();
    }
    Settle();
    player = Me();
  }

  // As a backup is restored onto another device: `to` gets a copy of `from`'s data folder, signed in as it is.
  void CopyDevice(int from, int to) {
    const auto path = [&](int device) { return folder.Path() / fmt::format("{}device{}", folderPrefix, device); };
    std::filesystem::copy(path(from), path(to), std::filesystem::copy_options::recursive);
    devicesSignedIn.insert(to);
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

  // As an older tool or a hand edit leaves a count: any value at all, straight to the backend.
  void StaffSet(const std::string& path, const json& value) {
    const Visitor staffer{player.url, staff.uid, staff.token};
    ASSERT_EQ(staffer.Write(fmt::format("{}/userData/{}", player.Node(), path), value), 200);
  }

  // While on, staff add a ticket just before each of the game's conditional writes of counts reaches the record, so
  // that every one of them meets a newer record. `contendingTickets` counts what they added.
  void ContendWithStaff(bool isOn) {
    if (!isOn) return proxy.SetPolicy({});
    proxy.SetPolicy([this](const FaultProxy::Request& request) {
      if (request.method == "PATCH" && request.body.find("countWrites") != std::string::npos) {
        StaffAdd("ticket", 1);
        ++contendingTickets;
      }
      return Fault::None;
    });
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

  // The writes of the change, and every write after it in this run, meet `fault`, as when the network has gone or drops
  // every answer; a change without a fault ends that.
  void ChangeWith(Fault fault, const std::function<void()>& change) {
    proxy.SetWriteFault(fault);
    change();
    // A write that meets a fault keeps the game trying, so there is no settling; a while is enough for it to try.
    fault == Fault::None ? Settle() : test::Wait(2);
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
  std::string folderPrefix;         // of the devices' data folders
  std::string accountName = "ada";  // the provider's account that every device signs in with
  Visitor player;                   // as of the last start
  std::atomic<int> contendingTickets = 0;

  // One sequence of changes, faults, ends, staff changes and device changes, from `seed`, checked against a model that
  // counts each change once.
  void PlaySequence(unsigned seed) {
    SCOPED_TRACE(fmt::format("the sequence of seed {}", seed));
    std::mt19937 random(seed);
    // New devices, so that none holds what an earlier sequence left unsent.
    folderPrefix = fmt::format("sequence{}-", seed);
    devicesSignedIn.clear();
    const auto roll = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };

    int device = 1 + roll(2);
    StartDevice(device);
    HoldCount("ticket", 30);
    HoldCount(fmt::format("item/{}", kStamps), 0);
    int cloudTickets = 30, cloudStamps = 0;
    int lastDevice = device;  // the last to start
    // By device: the tickets and stamps that did not land, none where no change was made.
    std::map<int, std::pair<std::optional<int>, std::optional<int>>> unsent;
    bool isOffline = false;
    const auto applied = [](int cloud, int change) { return std::max(0, std::max(0, cloud) + change); };

    // The cloud answering again at a quit, counts in another form and staff contending come from a stream of their
    // own, so that each seed still plays the events below as it did before they were added.
    std::mt19937 otherRandom(seed ^ 0x5bd1e995U);
    const auto otherRoll = [&](int below) { return static_cast<int>(otherRandom() % static_cast<unsigned>(below)); };

    for (int step = 0; step < 14 && !HasFailure(); ++step) {
      if (otherRoll(4) == 0) {
        const int kind = otherRoll(3);
        if (kind == 0 && isOffline) {
          // The cloud answers again, and the game quits at once: what it left unsent goes in the last chance.
          proxy.SetWriteFault(Fault::None);
          End(false);
          isOffline = false;
          auto& [tickets, stamps] = unsent[device];
          if (tickets) cloudTickets = applied(cloudTickets, *tickets);
          if (stamps) cloudStamps = applied(cloudStamps, *stamps);
          tickets = stamps = std::nullopt;
          device = 3 - device;
          StartDevice(device);
          auto& [otherTickets, otherStamps] = unsent[device];
          if (otherTickets) cloudTickets = applied(cloudTickets, *otherTickets);
          if (otherStamps) cloudStamps = applied(cloudStamps, *otherStamps);
          otherTickets = otherStamps = std::nullopt;
          lastDevice = device;
          ExpectCounts(cloudTickets, cloudStamps);
        } else if (kind == 1) {
          // Staff leave the tickets as a whole number in another form, or, while the game is online, as no count
          // at all, which the game's own count then replaces.
          if (isOffline || otherRoll(2) == 0) {
            StaffSet("ticket", static_cast<double>(cloudTickets));
          } else {
            StaffSet("ticket", "lots");
            const int held = Save().GetTicketAmount(), change = 1 + otherRoll(5);
            ChangeWith(Fault::None, [&] { ChangeTickets(change); });
            cloudTickets = held + change;
          }
        } else if (kind == 2 && !isOffline && cloudTickets >= 0) {
          // Staff add a ticket before each of the game's writes reaches the record, while the player gains some.
          contendingTickets = 0;
          ContendWithStaff(true);
          const int change = 1 + otherRoll(3);
          ChangeWith(Fault::None, [&] { ChangeTickets(change); });
          ContendWithStaff(false);
          ChangeWith(Fault::None, [] { ChangeTickets(1); });
          cloudTickets += contendingTickets + change + 1;
        }
        continue;
      }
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
        // What a device left unsent lands at its next start, whoever had the account meanwhile.
        auto& [tickets, stamps] = unsent[device];
        if (tickets) cloudTickets = applied(cloudTickets, *tickets);
        if (stamps) cloudStamps = applied(cloudStamps, *stamps);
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
  }
};

}  // namespace test
