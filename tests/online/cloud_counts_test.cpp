// The counts of the cloud record (tickets, gems and item counts) against every writer at once: the game, whose writes
// may fail or land with their answers lost; the run that is quit or killed; the staff; and a second device. Each change
// must be counted exactly once, in the game and in the cloud alike.
#include "tests/online/cloud_counts.h"

#include "engine/engine.h"
#include "engine/storage/files.h"
#include "engine/storage/save_file.h"
#include "tests/online/account_sequences.h"
#include "tests/support/test_calendar.h"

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
      {"-1 failed; the cloud answers again and the run ends at once",
       [](CloudCounts& t) {
         t.ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
         test::Wait(70);
         t.proxy.SetWriteFault(Fault::None);
       },
       29},
      {"staff leave the tickets as 30.0, then -1",
       [](CloudCounts& t) {
         t.StaffSet("ticket", 30.0);
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
       },
       29},
      {"staff leave the tickets as \"lots\", then -1, which the game's 30 takes",
       [](CloudCounts& t) {
         t.StaffSet("ticket", "lots");
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
       },
       29},
      {"staff contend with -1 and -1, then -1 once they stop",
       [](CloudCounts& t) {
         t.ContendWithStaff(true);
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
         t.ContendWithStaff(false);
         t.ChangeWith(Fault::None, [] { ChangeTickets(-1); });
       },
       27},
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
      contendingTickets = 0;
      row.play(*this);
      End(isKill);
      StartDevice(1);
      ExpectCounts(row.tickets + contendingTickets, 0);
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

// Device A spends 10 of its 30 tickets offline, while staff take 25 in the cloud and device B spends 3 of the 5 left:
// A's spend lands at its next start on the 2 that the cloud holds, and the balance stops at zero.
TEST_F(CloudCounts, ASpendBeyondWhatTheCloudHoldsLeavesNoBalanceBelowZero) {
  StartWith30Tickets();
  ChangeWith(Fault::Fail, [] { ChangeTickets(-10); });
  End(false);
  StaffAdd("ticket", -25);
  StartDevice(2);
  ChangeWith(Fault::None, [] { ChangeTickets(-3); });
  End(false);
  StartDevice(1);
  ExpectCounts(0, 0);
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

// A spend of one ticket, 30 -> 29, that an older version left unsent in its form of the value and the value before it:
// whether it had landed with its answer lost or not, the next start ends at 29, in the game and the cloud.
TEST_F(CloudCounts, AChangeLeftInTheOlderFormCountsOnceWhetherOrNotItLanded) {
  for (const bool hasLanded : {true, false}) {
    SCOPED_TRACE(hasLanded ? "landed" : "not sent");
    StartWith30Tickets();
    if (hasLanded) HoldCount("ticket", 29);
    End(false);
    {
      Engine device{{.display = {.headless = true},
                     .dataFolder = folder.Path() / "device1",
                     .manualClock = true,
                     .calendarStart = test::calendar::UnixNow()}};
      SaveFile::Open("UnsentChanges").SetString(player.uid, json({{"userData/ticket", 29}}).dump());
      SaveFile::Open("UnsentChanges").SetString(player.uid + ".bases", json({{"userData/ticket", 30}}).dump());
    }
    StartDevice(1);
    ExpectCounts(29, 0);
    End(false);
  }
}

// While the cloud cannot be reached, the counts wait longer and longer between tries, and the mail's receipt goes on
// trying by itself. The counts must not lag it: they go as soon as the cloud answers again, and at a quit that comes
// in that same moment.
TEST_F(CloudCounts, CountsGoWithTheRestWhenTheCloudAnswersAgainOrTheGameQuits) {
  for (const bool quitsAtOnce : {false, true}) {
    SCOPED_TRACE(quitsAtOnce ? "a quit at once" : "played on");
    StartWith30Tickets();
    HoldCount("gem", 100);
    proxy.SetWriteFault(Fault::Fail);
    ChangeTickets(-1);  // an option paid
    Save().SetGemAmount(50);
    Cloud().RemoveMyMailBox({.id = "gift", .type = 1, .count = 50}, true);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Cloud().SaveTutorialId();
    // The place in the tutorial keeps trying, while the counts, and the receipt that goes with them, pause longer and
    // longer between tries: here from 65 s to 81 s.
    test::Wait(70);
    proxy.SetWriteFault(Fault::None);
    if (quitsAtOnce) {
      End(false);
    } else {
      test::Wait(6);
    }
    const auto stored = [&](const std::string& path) { return player.Read(fmt::format("{}/{}", player.Node(), path)); };
    EXPECT_EQ(stored("userData/tutorialId"), Define::TUTORIAL_CNT);
    EXPECT_TRUE(stored("mail/getMail/gift").is_string());
    EXPECT_EQ(stored("userData/ticket"), 29);
    EXPECT_EQ(stored("userData/gem"), 150);
    if (!quitsAtOnce) End(false);
  }
}

// Staff who add a ticket just before each of the game's writes reaches the record make every try of the game meet a
// newer record. The counts wait, and once the staff stop they land with every addition of both, in the same run.
TEST_F(CloudCounts, StaffWritingAtEveryTryDelayTheCountsButNeverStopThem) {
  StartWith30Tickets();
  HoldCount("gem", 100);
  const auto exchange = [] {
    Save().SetGemAmount(-10);
    Save().SetTicketAmount(5);
    test::Wait(2);
  };
  ContendWithStaff(true);
  for (int k = 0; k < 3; ++k) exchange();
  ContendWithStaff(false);
  ASSERT_GT(contendingTickets, 0);
  for (int k = 0; k < 3; ++k) exchange();
  test::Wait(31);
  ExpectCounts(30 + 30 + contendingTickets, 0);
  EXPECT_EQ(CloudCount("gem"), 40);
  EXPECT_EQ(Save().GetGemAmount(), 40);
}

// Two writers on the node at every try for a minute and a half: the game pauses between its rounds of tries, longer
// each time, whatever else the cloud answers meanwhile; once the other writer stops, the counts land.
TEST_F(CloudCounts, TriesAgainstAnotherWriterPauseBetweenRounds) {
  StartWith30Tickets();
  const auto countUpdates = [&] {
    return std::ranges::count_if(proxy.Seen(), [](const FaultProxy::Request& request) {
      return request.method == "PATCH" && request.body.find("countWrites") != std::string::npos;
    });
  };
  const auto before = countUpdates();
  ContendWithStaff(true);
  ChangeTickets(2);
  for (int second = 0; second < 90; ++second) {
    test::Wait(1);
    Save().userData.lobbyID = second % 3;  // another write, answered at once
    Cloud().SaveLobbyID();
  }
  ContendWithStaff(false);
  // Rounds of tries after pauses of 1, 2, 4, 8, 16 and 30 seconds, and one more in the last 30.
  EXPECT_LE(countUpdates() - before, 8 * 25);
  test::Wait(31);
  ExpectCounts(30 + 2 + contendingTickets, 0);
}

// A record whose mark for this device is beyond any number that the device gave it (an edit, a record of another
// time): the device's changes are not taken as applied by it, and its numbers go on from its own.
TEST_F(CloudCounts, AMarkBeyondWhatTheDeviceWroteIsNotTrusted) {
  StartWith30Tickets();
  ChangeTickets(1);
  const json marks = Stored("userData/countWrites");
  ASSERT_TRUE(marks.is_object());
  for (const auto& [writer, mark] : marks.items()) StaffSet("countWrites/" + writer, 2147483647);
  ChangeWith(Fault::None, [] { ChangeTickets(5); });
  ExpectCounts(36, 0);
  ChangeWith(Fault::LoseAnswer, [] { ChangeTickets(-1); });
  End(false);
  StartDevice(1);
  ExpectCounts(35, 0);
  ChangeWith(Fault::None, [] { ChangeTickets(2); });
  ExpectCounts(37, 0);
}

// A record of a long-time player, at the cloud's cap of values with the rows of 700 earlier passes: the next change
// that adds a value lands all the same, as the rows of passes that no device reads any more go with it.
TEST_F(CloudCounts, ARecordAtTheCapOfValuesTakesChangesAsItDropsTheRowsOfOldPasses) {
  StartWith30Tickets();
  const std::function<int(const json&)> leaves = [&](const json& value) {
    if (!value.is_structured() || value.empty()) return 1;
    int sum = 0;
    for (const json& child : value) sum += leaves(child);
    return sum;
  };
  StaffSet("storyRun", 701);
  int room = 20'000 - leaves(Stored(""));
  json passes = json::object();
  for (int pass = 1; room > 0; ++pass) {
    for (int row = 0; row < 28 && room > 0; ++row, --room) passes[std::to_string(pass)][std::to_string(row)] = "w";
  }
  StaffSet("storyRows", passes);
  ASSERT_EQ(leaves(Stored("")), 20'000);
  End(false);
  StartDevice(1);
  ASSERT_EQ(Save().StoryRun(), 701);
  Cloud().SaveStat(3, 2, 200020);  // a row's effect, with its mark: new values
  Settle();
  EXPECT_EQ(CloudCount("stat/3"), 2);
  const json kept = Stored("userData/storyRows");
  ASSERT_TRUE(kept.is_object());
  for (const auto& [pass, rows] : kept.items()) EXPECT_GE(std::stoi(pass), 700);
  ChangeWith(Fault::None, [] { ChangeTickets(1); });
  ExpectCounts(31, 0);
}

// The receipts of mails long gone go likewise: a personal mail's a year after it was sent, a global mail's 500 mails
// after it. Those of recent mails, and of keys of another form, stay. So it is at the cap of values, and at the cap of
// bytes, which long receipts reach first.
TEST_F(CloudCounts, ARecordAtACapTakesChangesAsItDropsTheReceiptsOfMailsLongGone) {
  const std::function<int(const json&)> leaves = [&](const json& value) {
    if (!value.is_structured() || value.empty()) return 1;
    int sum = 0;
    for (const json& child : value) sum += leaves(child);
    return sum;
  };
  const auto oldKey = [](int key) { return fmt::format("2025-03-01 10:00:00 {:08x}", key); };
  for (const bool isOfBytes : {false, true}) {
    SCOPED_TRACE(isOfBytes ? "at the cap of bytes" : "at the cap of values");
    accountName = isOfBytes ? "bea" : "ada";
    folderPrefix = accountName;
    devicesSignedIn.clear();
    StartWith30Tickets();
    const json kept{{"mail700", R"({"id":"mail700"})"}, {"2026-06-01 10:00:00 0000000a", "false"}, {"gift", "false"}};
    json receipts = kept;
    for (int mail = 0; mail < 500; ++mail) receipts[fmt::format("mail{}", mail)] = R"({"id":"m"})";
    const json mail = Stored("mail");
    const int others = leaves(Stored("")) - (mail.is_null() ? 0 : leaves(mail));
    int key = 0;
    for (int room = isOfBytes ? 0 : 20'000 - others - leaves(receipts) - 1; room > 0; --room)
      receipts[oldKey(key++)] = "false";
    Store("mail", {{"mailId", "1000"}, {"getMail", receipts}});
    if (isOfBytes) {
      // Ever shorter receipts, each size until the record takes no more: it ends within a few bytes of its cap.
      const std::string address = fmt::format("/db/{}/mail/getMail.json", player.Node());
      for (const size_t size : {40'000, 4'000, 400, 40, 4}) {
        for (int status = 200; status == 200; ++key) {
          status = player.Send("PATCH", address, json{{oldKey(key), std::string(size, 'x')}}.dump()).status;
          ASSERT_TRUE(status == 200 || status == 413) << status;
        }
      }
      ASSERT_LT(leaves(Stored("")), 20'000);
    } else {
      ASSERT_EQ(leaves(Stored("")), 20'000);
    }
    End(false);
    StartDevice(1);
    Cloud().SaveStat(3, 2, 200020);  // a row's effect, with its mark: new values
    Settle();
    EXPECT_EQ(CloudCount("stat/3"), 2);
    ChangeWith(Fault::None, [] { ChangeTickets(1); });
    ExpectCounts(31, 0);
    const json receiptsLeft = Stored("mail/getMail");
    EXPECT_EQ(receiptsLeft.size(), kept.size());
    for (const auto& [receipt, text] : kept.items()) EXPECT_EQ(receiptsLeft.value(receipt, json()), text) << receipt;
    End(false);
  }
}

// Staff or an older tool leave the gems in another form; the player, with 100, exchanges 10 gems for 5 tickets. A whole
// number is read as one; anything else is said in the log and gives way to what the game holds, never to 0.
TEST_F(CloudCounts, AGemBalanceInAnotherFormIsNeitherLostNorWrittenBelowZero) {
  for (const json& odd : {json(100.0), json(nullptr), json("lots"), json(3'000'000'000)}) {
    SCOPED_TRACE(odd.dump());
    StartWith30Tickets();
    HoldCount("gem", 100);
    StaffSet("gem", odd);
    Save().SetGemAmount(-10);
    Save().SetTicketAmount(5);
    Settle();
    EXPECT_EQ(Save().GetGemAmount(), 90);
    EXPECT_EQ(CloudCount("gem"), 90);
    EXPECT_EQ(CloudCount("ticket"), 35);
    EXPECT_EQ(log.Contains("which is no count"), !odd.is_number_float());
    End(false);
    StartDevice(1);
    EXPECT_EQ(Save().GetGemAmount(), 90);
    EXPECT_EQ(CloudCount("gem"), 90);
    End(false);
  }
}

// A data folder restored onto a second device is a device of its own: what each pays counts, and what the first had
// not sent when the copy was made counts once, whichever of the two sends it. So it is for a folder whose id file is
// of the older form, which does not say where the id was made: that may be anywhere.
TEST_F(CloudCounts, ACopiedDataFolderCountsAsADeviceOfItsOwn) {
  for (const bool isOlderForm : {false, true}) {
    SCOPED_TRACE(isOlderForm ? "an id file of the older form" : "an id file that says where it was made");
    folderPrefix = isOlderForm ? "older-" : "";
    devicesSignedIn.clear();
    StartWith30Tickets();
    ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });  // not sent when the copy is made
    End(false);
    if (isOlderForm) {
      const std::filesystem::path idFile = folder.Path() / "older-device1" / "device-id";
      const std::string text = ReadFile(idFile).value_or("");
      ASSERT_NE(text.find('\n'), std::string::npos);
      WriteFileAtomically(idFile, text.substr(0, text.find('\n') + 1));
    }
    CopyDevice(1, 3);
    StartDevice(3);
    EXPECT_NE(Stored("deviceID"), "");
    ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });  // paid while its writes fail
    End(false);
    StartDevice(1);
    ChangeWith(Fault::None, [] { ChangeTickets(-1); });
    End(false);
    StartDevice(3);
    ExpectCounts(27, 0);

    ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
    End(false);
    CopyDevice(3, 4);
    StartDevice(3);
    ExpectCounts(26, 0);
    End(false);
    StartDevice(4);
    ExpectCounts(26, 0);
    End(false);
  }
}

// A purchase whose answer was lost, and another one before the game tries again: each is charged once, in this run.
TEST_F(CloudCounts, APurchaseMadeBeforeTheRetryOfALostAnswerIsChargedOnceWithIt) {
  StartWith30Tickets();
  const size_t seen = proxy.Seen().size();
  proxy.FaultNextWrites(Fault::LoseAnswer, 1, "userData");
  ChangeTickets(-1);
  WaitUntil("the write whose answer is lost", [&] {
    const std::vector<FaultProxy::Request> requests = proxy.Seen();
    return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(seen), requests.end(),
                       [](const FaultProxy::Request& request) { return request.IsDatabaseWrite(); });
  });
  ChangeTickets(-2);
  test::Wait(3);
  ExpectCounts(27, 0);
  End(false);
  StartDevice(1);
  ExpectCounts(27, 0);
}

// Tickets spent while the cloud took no writes stay spent, and cannot be spent again, when the game starts again with
// its writes still failing.
TEST_F(CloudCounts, AStartWhileWritesStillFailShowsWhatWasSpent) {
  for (const bool isKill : {false, true}) {
    SCOPED_TRACE(isKill ? "kill" : "quit");
    StartWith30Tickets();
    ChangeWith(Fault::Fail, [] { ChangeTickets(-1); });
    End(isKill);
    game.Start();
    proxy.SetWriteFault(Fault::Fail);
    BootToTitle();
    test::Wait(3);
    EXPECT_EQ(Save().GetTicketAmount(), 29);
    EXPECT_EQ(CloudCount("ticket"), 30);
    proxy.SetWriteFault(Fault::None);
    test::Wait(31);  // the longest pause between tries
    ExpectCounts(29, 0);
    End(false);
  }
}

// Random sequences of these events, against a model that counts each change once; the long tests play a few hundred
// more. A sequence that ever failed is kept here.
TEST_F(CloudCounts, SequencesOfChangesFaultsEndsStaffAndDevicesCountEachChangeOnce) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U, 6U}) PlaySequence(seed);
}

// Two or three devices on one account: counts, side stories, mails, story rows and resets, each counted once.
TEST_F(AccountSequences, SequencesOnDevicesSharingAnAccountCountEachThingOnceAndNothingUnpaid) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 118817472U, 583175628U}) PlayAccountSequence(seed);
}

}  // namespace
