// Random sequences on one account that two or three devices share: changes of counts, side stories bought, mails from
// staff claimed, story rows played and the account reset, under faults, quits and kills and the switches between the
// devices, checked against a model of the account in which each thing done counts once and nothing is owned unpaid.
#pragma once

#include "data/save/user_data.h"
#include "tests/online/cloud_counts.h"

namespace test {

class AccountSequences : public CloudCounts {
 public:
  static constexpr int kFirstRow = 200010, kStoryEnd = 200410;  // the rows of chapter 2 that the story event plays
  static constexpr int kStoryStat = 2, kStoryStatGain = 5;
  static constexpr std::array kStoryItems = {4, 9};

  // What one device did and has not sent yet.
  struct Unsent {
    std::optional<int> tickets, stamps;
    std::set<int> sideStories;
    std::set<std::string> mails;
    bool isStoryPlayed = false;
  };

  // The account as its record must hold it.
  struct Account {
    int tickets = 30, stamps = 0;
    std::set<int> sideStories;         // bought and paid
    std::map<std::string, int> mails;  // sent by staff since the last reset, with their tickets
    std::set<std::string> claimed;     // with the reward in the record
    bool isStoryPlayed = false;        // since the last reset
    bool isEmpty = false;              // reset, and no device has started since
    std::optional<int> freshTickets;   // what a new record starts with
    std::map<int, Unsent> unsent;      // by device

    bool IsClaimedAnywhere(const std::string& mail) const {
      return claimed.contains(mail) ||
             std::ranges::any_of(unsent, [&](const auto& device) { return device.second.mails.contains(mail); });
    }
    bool IsBoughtAnywhere(int story) const {
      return sideStories.contains(story) ||
             std::ranges::any_of(unsent, [&](const auto& device) { return device.second.sideStories.contains(story); });
    }
  };

  static const char* NameOf(Fault fault) {
    return std::array{"", " (fails)", " (refused)", " (answer lost)", " (signed out)"}[static_cast<size_t>(fault)];
  }
  static int Applied(int cloud, int change) { return std::max(0, std::max(0, cloud) + change); }
  static int CountOf(const json& value) { return value.is_number() ? value.get<int>() : 0; }

  // The side stories that cost tickets, by number, with their prices.
  static std::vector<std::pair<int, int>> SideStoriesForTickets() {
    std::vector<std::pair<int, int>> stories;
    for (const SideSetting& story : Table::SideSetting())
      if (story.priceType == PriceType::Ticket && story.price > 0) stories.emplace_back(story.num, story.price);
    return stories;
  }

  // One element of an array of the record, which the backend may give as an array or as an object.
  static json Element(const json& array, int index) {
    if (array.is_array()) return index < static_cast<int>(array.size()) ? array[static_cast<size_t>(index)] : json();
    if (array.is_object() && array.contains(std::to_string(index))) return array[std::to_string(index)];
    return {};
  }

  // What `device` left unsent lands at its start, whoever had the account meanwhile.
  void Land(int device) {
    Unsent& left = account.unsent[device];
    if (left.tickets) account.tickets = Applied(account.tickets, *left.tickets);
    if (left.stamps) account.stamps = Applied(account.stamps, *left.stamps);
    account.sideStories.insert(left.sideStories.begin(), left.sideStories.end());
    account.claimed.insert(left.mails.begin(), left.mails.end());
    account.isStoryPlayed = account.isStoryPlayed || left.isStoryPlayed;
    left = {};
  }

  // Starts `device` and checks the account in the cloud and on the device.
  void Start(int device) {
    StartDevice(device);
    if (std::exchange(account.isEmpty, false)) {
      retired.erase(device);
      // The first start after a reset makes a new record, from the balances of a new player.
      Settle();
      EXPECT_EQ(Save().userData.tutorialId, 0) << "device " << device << " after a reset";
      account.tickets = Save().GetTicketAmount();
      account.stamps = 0;
      if (account.freshTickets) EXPECT_EQ(account.tickets, *account.freshTickets);
      account.freshTickets = account.tickets;
    } else {
      Land(device);
    }
    ExpectAccount(device);
  }

  void ExpectAccount(int device) {
    SCOPED_TRACE(fmt::format("the account as device {} started, after:{}", device, history));
    ExpectCounts(account.tickets, account.stamps);
    const json record = Stored("userData");
    ASSERT_TRUE(record.is_object());
    for (const auto& [story, price] : SideStoriesForTickets()) {
      const bool isOwned = account.sideStories.contains(story);
      EXPECT_EQ(Element(record.value("sideStoryBuy", json()), story) == true, isOwned) << "side story " << story;
      EXPECT_EQ(Save().IsBuySideStory(story), isOwned) << "side story " << story;
    }
    const int gain = account.isStoryPlayed ? 1 : 0;
    EXPECT_EQ(CountOf(Element(record.value("stat", json()), kStoryStat)), gain * kStoryStatGain);
    EXPECT_EQ(Save().GetStat(kStoryStat), gain * kStoryStatGain);
    for (const int item : kStoryItems) {
      EXPECT_EQ(CloudCount(fmt::format("item/{}", item)), gain) << "item " << item;
      EXPECT_EQ(Save().GetItemCnt(item), gain) << "item " << item;
    }
    const json stored = Stored("mail");
    const json mail = stored.is_object() ? stored : json::object();
    const json waiting = mail.value("mailBox", json::object()), taken = mail.value("getMail", json::object());
    for (const auto& [key, tickets] : account.mails) {
      if (account.claimed.contains(key)) {
        EXPECT_FALSE(waiting.contains(key)) << "mail " << key << " still waits, claimed";
        EXPECT_TRUE(taken.contains(key) && taken[key].is_string()) << "mail " << key << " has no receipt";
      } else if (!account.IsClaimedAnywhere(key)) {
        EXPECT_TRUE(waiting.contains(key)) << "mail " << key << " has gone unclaimed";
        EXPECT_FALSE(taken.contains(key)) << "mail " << key << " has a receipt, unclaimed";
      }
    }
  }

  Account account;
  int mailsSent = 0;
  std::set<int> retired;  // devices killed as their reset went, which wait out the sequence unless they start first
  std::string history;    // of this sequence, for the failure's message
  void Note(const std::string& what) { history += "\n  " + what; }
  bool hasReset = false;  // in this sequence: the story is played only on the account's first record

  // One sequence from `seed`. Each sequence has an account and devices of its own.
  void PlayAccountSequence(unsigned seed) {
    SCOPED_TRACE(fmt::format("the account sequence of seed {}", seed));
    std::mt19937 random(seed);
    const auto roll = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    folderPrefix = fmt::format("account{}-", seed);
    accountName = fmt::format("player{}", seed);
    devicesSignedIn.clear();
    account = {};
    hasReset = false;
    retired.clear();
    history.clear();
    const int devices = 2 + roll(2);
    // Another device that may start, or `device` itself when there is none.
    const auto anotherDevice = [&](int device, bool isAfterReset = false) {
      std::vector<int> others;
      for (int other = 1; other <= devices; ++other)
        if (other != device && (isAfterReset || !retired.contains(other))) others.push_back(other);
      return others.empty() ? device : others[static_cast<size_t>(roll(static_cast<int>(others.size())))];
    };

    int device = 1 + roll(devices);
    Note(fmt::format("{} devices; device {} starts", devices, device));
    StartDevice(device);
    HoldCount("ticket", 30);
    HoldCount(fmt::format("item/{}", kStamps), 0);
    Save().SetId(kFirstRow);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Save().SaveGameDataToAutoSavedGameData();
    Cloud().SaveId();
    Cloud().SaveTutorialId();
    ExpectAccount(device);
    // The fault that the rest of this run meets: none, Fail (the connection has gone) or Refuse (the cloud turns every
    // write down). A lost answer lasts until the next change, but the write has landed: a thing and its price, or a
    // mail's receipt and its reward, go in one write.
    Fault lasting = Fault::None;
    const auto faultFrom = [&](std::initializer_list<Fault> faults) {
      if (lasting != Fault::None) return lasting;
      const Fault fault = faults.begin()[roll(static_cast<int>(faults.size()))];
      if (fault == Fault::Fail || fault == Fault::Refuse) lasting = fault;
      return fault;
    };
    // The device plays chapter 2's first rows from the lobby, which it reaches online, with `pickFault()` on the way.
    // Another device may have played them, and sent them or not: their stats and items count once.
    const auto canPlayStory = [&] { return lasting == Fault::None && !hasReset && Save().Id() == kFirstRow; };
    const auto playStory = [&](const std::function<Fault()>& pickFault) {
      proxy.SetWriteFault(Fault::None);
      Settle();
      EXPECT_EQ(CloudCount("ticket"), account.tickets);
      Boot();
      GoToLobby();
      Settle();
      // The lobby may have given the day's attendance. (A device shows what staff added only after a write of its own
      // or its next start, so the cloud tells what the game added.)
      if (const int gift = CloudCount("ticket") - account.tickets) {
        Note(fmt::format("device {}: the lobby gave {:+} tickets", device, gift));
        account.tickets += gift;
      }
      const int held = Save().GetTicketAmount();
      const Fault fault = pickFault();
      Note(fmt::format("device {}: plays to row {}{}", device, kStoryEnd, NameOf(fault)));
      ChangeWith(fault, [] { PlayTo(kStoryEnd, {0}); });
      if (fault == Fault::LoseAnswer) ChangeWith(Fault::None, [] {});  // the cloud tells what the rows gave
      Unsent& left = account.unsent[device];
      if (lasting != Fault::None) {
        if (const int change = Save().GetTicketAmount() - held) {
          Note(fmt::format("  which changed the tickets by {:+}", change));
          left.tickets = left.tickets.value_or(0) + change;
        }
        left.isStoryPlayed = true;
      } else {
        if (const int change = CloudCount("ticket") - account.tickets) {
          Note(fmt::format("  which changed the tickets by {:+}", change));
          account.tickets += change;
        }
        account.isStoryPlayed = true;
      }
    };
    // The same rows played by a device just started come from a stream of their own, so that each seed still plays
    // the events of the main stream as it did before they were added.
    std::mt19937 storyRandom(seed ^ 0x9e3779b9U);
    const auto storyRoll = [&](int below) { return static_cast<int>(storyRandom() % static_cast<unsigned>(below)); };
    // So do the resets cut short by the end of the game.
    std::mt19937 cutRandom(seed ^ 0x85ebca6bU);
    const auto cutRoll = [&](int below) { return static_cast<int>(cutRandom() % static_cast<unsigned>(below)); };
    const auto restart = [&](int next, bool isKill) {
      Note(fmt::format("device {}: {}; device {} starts", device, isKill ? "killed" : "quits", next));
      End(isKill);
      lasting = Fault::None;
      device = next;
      Start(device);
      if (storyRoll(3) != 0 || !canPlayStory() || HasFailure()) return;
      const Fault fault = std::array{Fault::None, Fault::Fail, Fault::LoseAnswer, Fault::Refuse}[storyRoll(4)];
      playStory([&] {
        if (fault == Fault::Fail || fault == Fault::Refuse) lasting = fault;
        return fault;
      });
    };

    for (int step = 0; step < 16 && !HasFailure(); ++step) {
      const int event = roll(20);
      Unsent& left = account.unsent[device];
      if (event < 6) {
        const bool isStamps = roll(3) == 0;
        const int held = isStamps ? Save().GetItemCnt(kStamps) : Save().GetTicketAmount();
        int change = 1 + roll(5);
        if (roll(2) == 0 && held >= 2) change = -1 - roll(2);
        if (isStamps && held + change > 90) change = -1;  // below the most that can be held
        const Fault fault = faultFrom({Fault::None, Fault::Fail, Fault::LoseAnswer, Fault::Refuse});
        Note(fmt::format("device {}: {:+} {}{}", device, change, isStamps ? "stamps" : "tickets", NameOf(fault)));
        ChangeWith(fault, [&] { isStamps ? ChangeStamps(change) : ChangeTickets(change); });
        if (lasting != Fault::None) {
          std::optional<int>& count = isStamps ? left.stamps : left.tickets;
          count = count.value_or(0) + change;
        } else {
          int& cloud = isStamps ? account.stamps : account.tickets;
          cloud = Applied(cloud, change);
        }
      } else if (event < 8) {
        const bool isStamps = roll(3) == 0;
        const int change = roll(4) == 0 ? -40 : 1 + roll(isStamps ? 5 : 100);
        Note(fmt::format("staff: {:+} {}", change, isStamps ? "stamps" : "tickets"));
        StaffAdd(isStamps ? fmt::format("item/{}", kStamps) : "ticket", change);
        (isStamps ? account.stamps : account.tickets) += change;
      } else if (event < 9) {
        // Staff send a mail of tickets to the player, as the console does.
        const std::string key = fmt::format("gift{}", ++mailsSent);
        const int tickets = 1 + roll(20);
        const Visitor staffer{player.url, staff.uid, staff.token};
        ASSERT_EQ(
            staffer.Write(fmt::format("{}/mail/mailBox/{}", player.Node(), key),
                          {{"title", "A gift"}, {"desc", "A gift"}, {"type", 0}, {"count", tickets}, {"index", 0}}),
            200);
        account.mails[key] = tickets;
        Note(fmt::format("staff: mail {} of {} tickets", key, tickets));
      } else if (event < 11) {
        // The device claims a mail that it has been sent, as the mailbox does; a claim needs the network.
        std::vector<std::string> claimable;
        for (const auto& [key, tickets] : account.mails)
          if (!account.IsClaimedAnywhere(key)) claimable.push_back(key);
        if (claimable.empty() || lasting == Fault::Fail) continue;
        const std::string key = claimable[static_cast<size_t>(roll(static_cast<int>(claimable.size())))];
        const int tickets = account.mails[key];
        const Fault fault = faultFrom({Fault::None, Fault::LoseAnswer, Fault::Refuse});
        Note(fmt::format("device {}: claims {}{}", device, key, NameOf(fault)));
        ChangeWith(fault, [&] {
          Save().SetTicketAmount(tickets);
          Cloud().RemoveMyMailBox({.id = key, .title = "A gift", .desc = "A gift", .type = 0, .count = tickets}, true);
        });
        if (lasting != Fault::None) {
          left.tickets = left.tickets.value_or(0) + tickets;
          left.mails.insert(key);
        } else {
          account.tickets = Applied(account.tickets, tickets);
          account.claimed.insert(key);
        }
      } else if (event < 13) {
        // The device buys a side story that nobody has bought, as the item dialog does: it pays, then owns.
        std::vector<std::pair<int, int>> buyable;
        for (const auto& [story, price] : SideStoriesForTickets())
          if (!account.IsBoughtAnywhere(story) && !Save().IsBuySideStory(story) && Save().GetTicketAmount() >= price)
            buyable.emplace_back(story, price);
        if (buyable.empty() || lasting == Fault::Fail) continue;
        const auto [story, price] = buyable[static_cast<size_t>(roll(static_cast<int>(buyable.size())))];
        const Fault fault = faultFrom({Fault::None, Fault::Fail, Fault::LoseAnswer, Fault::Refuse});
        Note(fmt::format("device {}: buys side story {} for {}{}", device, story, price, NameOf(fault)));
        ChangeWith(fault, [&] {
          Save().SetTicketAmount(-price);
          Save().SetBuySideStory(story, true);
        });
        if (lasting != Fault::None) {
          left.tickets = left.tickets.value_or(0) - price;
          left.sideStories.insert(story);
        } else {
          account.tickets = Applied(account.tickets, -price);
          account.sideStories.insert(story);
        }
      } else if (event < 14) {
        if (!canPlayStory()) continue;
        playStory([&] { return faultFrom({Fault::None, Fault::Fail, Fault::LoseAnswer, Fault::Refuse}); });
      } else if (event < 15) {
        // The settings' Reset account: the node goes, and the device signs out; or the cloud turns it down, or the
        // connection drops on the way, and the account stays as it was.
        if (lasting != Fault::None) continue;
        const Fault fault = std::array{Fault::None, Fault::LoseAnswer, Fault::Fail, Fault::Refuse}[roll(4)];
        const bool isRemoved = fault == Fault::None || fault == Fault::LoseAnswer;
        const auto forget = [&] {
          hasReset = true;
          const std::optional<int> freshTickets = account.freshTickets;
          account = {};
          account.isEmpty = true;
          account.freshTickets = freshTickets;
          account.tickets = 0;
        };
        if (isRemoved && cutRoll(3) == 0) {
          // The game is killed as the removal goes: its next start finds the node gone, wipes the device and has the
          // player sign in afresh. It is the first to start after the reset, or it waits out the sequence.
          Note(fmt::format("device {}: resets the account, and is killed as the removal goes", device));
          const size_t seen = proxy.Seen().size();
          proxy.SetPolicy([](const FaultProxy::Request& request) {
            return request.method == "DELETE" ? Fault::LoseAnswer : Fault::None;
          });
          Cloud().DeleteAllData({}, {});
          WaitUntil("the removal", [&] {
            const std::vector<FaultProxy::Request> requests = proxy.Seen();
            return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(seen), requests.end(),
                               [](const FaultProxy::Request& request) { return request.method == "DELETE"; });
          });
          forget();
          retired.insert(device);
          devicesSignedIn.erase(device);
          restart(roll(2) == 0 ? device : anotherDevice(device, true), true);
          continue;
        }
        Note(fmt::format("device {}: resets the account{}", device, NameOf(fault)));
        proxy.SetWriteFault(fault);
        std::string outcome;
        Cloud().DeleteAllData(
            [&] {
              outcome = "end";
              SignIns().SignOutProc();
            },
            [&] { outcome = "fail"; });
        WaitUntil("the reset's outcome", [&] { return !outcome.empty(); });
        EXPECT_EQ(outcome, isRemoved ? "end" : "fail");
        if (!isRemoved) {
          lasting = fault;
          continue;
        }
        devicesSignedIn.erase(device);
        forget();
        // The first to start after the reset may be any device; it starts afresh.
        restart(roll(2) == 0 ? device : anotherDevice(device, true), false);
      } else if (event < 16 && lasting == Fault::Fail) {
        // The cloud answers again, and the game quits at once: what it left unsent goes in the last chance.
        Note(fmt::format("device {}: the cloud answers again, and it quits", device));
        proxy.SetWriteFault(Fault::None);
        End(false);
        Land(device);
        lasting = Fault::None;
        device = anotherDevice(device);
        Start(device);
      } else {
        restart(roll(2) == 0 ? anotherDevice(device) : device, roll(2) == 0);
      }
    }
    End(false);
    if (HasFailure()) return;
    // Every device starts once more, so that whatever it left unsent lands.
    for (int other = 1; other <= devices && !HasFailure(); ++other) {
      if (other == device || !devicesSignedIn.contains(other) || retired.contains(other)) continue;
      Note(fmt::format("device {} starts", other));
      Start(other);
      End(false);
    }
    Note(fmt::format("device {} starts", device));
    Start(device);
    for (const auto& [key, tickets] : account.mails)
      if (account.IsClaimedAnywhere(key)) EXPECT_TRUE(account.claimed.contains(key)) << "mail " << key << " unlanded";
    End(false);
  }
};

}  // namespace test
