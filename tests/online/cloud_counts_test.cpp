// The counts of the cloud record (tickets, gems and item counts) against every writer at once: the game, whose writes
// may fail or land with their answers lost; the run that is quit or killed; the staff; and a second device. Each change
// must be counted exactly once, in the game and in the cloud alike.
#include "tests/online/cloud_counts.h"

namespace {

using namespace test;
using Fault = FaultProxy::Fault;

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

// Device A pays a ticket that never reaches the cloud; device B plays on; A's ticket is still paid, at its next start.
TEST_F(CloudCounts, WhatADeviceLeftUnsentLandsAfterAnotherHasPlayed) {
  StartWith30Tickets();
  ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
  End(false);
  StartDevice(2);
  ChangeWith(Fault::None, [] { ChangeTickets(-1); });
  End(false);
  StartDevice(1);
  ExpectCounts(28, 0);
}

// A phone and a tablet on one account: what one bought, the other has at its next start, and is not sold again.
TEST_F(CloudCounts, ADeviceThatAnotherFollowedTakesTheWholeRecord) {
  constexpr int kProduct = 3, kBoughtItem = 34;
  StartWith30Tickets();
  End(false);
  StartDevice(2);
  Save().SetTicketAmount(-2);
  Save().SetBuySideStory(1, true);
  Save().SetStoreProductBuyCnt(kProduct, 1);
  Save().SetItemCnt(*std::ranges::find_if(Table::Item(), [](const Item& item) { return item.num == kBoughtItem; }), 1);
  Save().SetUseItemData(100050, 2, true);
  Settle();
  End(false);

  StartDevice(1);
  ExpectCounts(28, 0);
  EXPECT_TRUE(Save().IsBuySideStory(1));
  EXPECT_EQ(Save().GetStoreProductBuyCnt(kProduct), 1);
  EXPECT_EQ(Save().GetItemCnt(kBoughtItem), 1);
  EXPECT_TRUE(Save().GetUseItemData(100050, 2));
}

// Claim all makes one write a mail; a kill at once may land the first without its answer.
TEST_F(CloudCounts, AKillRightAfterSeveralChangesCountsEachOnce) {
  for (int changes = 1; changes <= 3; ++changes) {
    SCOPED_TRACE(changes);
    StartWith30Tickets();
    const size_t seen = proxy.Seen().size();
    proxy.FaultNextWrites(Fault::LoseAnswer);
    for (int k = 0; k < changes; ++k) ChangeStamps(1);
    WaitUntil("the first write", [&] {
      const std::vector<FaultProxy::Request> requests = proxy.Seen();
      return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(seen), requests.end(),
                         [](const FaultProxy::Request& request) { return request.IsDatabaseWrite(); });
    });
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

// Random sequences of these events, against a model that counts each change once; the long tests play a few hundred
// more. A sequence that ever failed is kept here.
TEST_F(CloudCounts, SequencesOfChangesFaultsEndsStaffAndDevicesCountEachChangeOnce) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U}) PlaySequence(seed);
}

}  // namespace
