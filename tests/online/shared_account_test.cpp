// One account on several devices, a phone and a tablet, or a phone and its replacement: what one device did and could
// not send reaches the record when it next can, whether or not another device has signed in or played meanwhile.
#include <atomic>

#include "core/string_table.h"
#include "core/time_manager.h"
#include "data/tables/table.h"
#include "engine/os/main_queue.h"
#include "engine/storage/files.h"
#include "engine/storage/save_file.h"
#include "framework/game_ui_component.h"
#include "online/online_text_ids.h"
#include "screens/mail/mail_content.h"
#include "screens/mail/mail_ui_component.h"
#include "screens/settings/setting_ui_component.h"
#include "screens/shop/item_info_ui_component.h"
#include "tests/online/cloud_counts.h"
#include "tests/support/game/story_driver.h"

namespace {

using namespace test;
using Fault = FaultProxy::Fault;

constexpr int kSideStory = 1, kSideStoryPrice = 2;

class SharedAccount : public CloudCounts {
 protected:
  // Device 1 and the cloud at `rowId`, past the tutorial, with 35 tickets and nothing of chapter 2's.
  void StartFirstDevice(int rowId) {
    StartDevice(1);
    HoldCount("ticket", 35);
    Save().SetId(rowId);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Save().SaveGameDataToAutoSavedGameData();
    Cloud().SaveId();
    Cloud().SaveTutorialId();
    Settle();
  }

  // Another device signs in to the account, plays nothing and quits.
  void SignInElsewhereAndQuit() {
    End(false);
    StartDevice(2);
    End(false);
  }

  void ExpectSideStory(bool isOwned, int tickets) {
    Settle();
    EXPECT_EQ(Save().IsBuySideStory(kSideStory), isOwned);
    EXPECT_EQ(Stored(fmt::format("userData/sideStoryBuy/{}", kSideStory)) == true, isOwned);
    EXPECT_EQ(Save().GetTicketAmount(), tickets);
    EXPECT_EQ(CloudCount("ticket"), tickets);
  }

  // Both in the cloud and on the device.
  void ExpectChapterTwoProgress(int rowId) {
    Settle();
    EXPECT_GE(Save().Id(), rowId);
    EXPECT_GE(Stored("userData/id").get<int>() / kChapterSpan, rowId / kChapterSpan);
    for (const int item : {4, 9}) {
      EXPECT_EQ(Save().GetItemCnt(item), 1) << "item " << item;
      EXPECT_EQ(CloudCount(fmt::format("item/{}", item)), 1) << "item " << item;
    }
    EXPECT_EQ(Save().GetStat(2), 5);
    EXPECT_EQ(Stored("userData/stat/2"), 5);
  }

  void PlayChapterTwoWith(Fault fault, int rowId) {
    StartFirstDevice(200010);
    Boot();
    GoToLobby();
    proxy.SetWriteFault(fault);
    PlayTo(rowId, {0});
    const int reached = Save().Id();
    SignInElsewhereAndQuit();
    StartDevice(1);
    ExpectChapterTwoProgress(reached);
  }

  // Device `device` plays chapter 2 from where it is to row 200410 (items 4 and 9, stat 2 + 5), with `fault` on every
  // write, and quits.
  void PlayChapterTwoOn(int device, Fault fault = Fault::None) {
    StartDevice(device);
    Boot();
    GoToLobby();
    proxy.SetWriteFault(fault);
    PlayTo(200410, {0});
    End(false);
  }

  static constexpr int kChapterSpan = 100000;
  static constexpr int kDreamChoice = 400240;  // its second option is the dream, which wakes at 400280
  static constexpr int kRemoveAds = 1, kRemoveAdsPrice = 150, kBox = 18, kBoxPrice = 12;  // gems; 5 boxes at most

  // In the lobby, as the player buys: the thing's window, and its Buy.
  static void Buy(const std::function<void(ItemInfoUIComponent&)>& show) {
    ItemInfoUIComponent& window = *qirn::ui::GameUIComponent::Ins()->itemInfoUIComponent;
    show(window);
    test::Wait(0.4f);
    window.BuyItemProc();
    test::Wait(1);
    for (int tries = 0; tries < 10 && FrontPopup(); ++tries) {
      Back();
      test::Wait(0.4f);
    }
  }
  static void BuySideStory() {
    Buy([](ItemInfoUIComponent& window) { window.Show(Table::SideSetting()[kSideStory]); });
  }
  static void BuyProduct(int product) {
    Buy([=](ItemInfoUIComponent& window) { window.Show(Table::StoreProduct()[product]); });
  }
  // The day's reward taken, in the cloud and on this device, so that the lobby gives none.
  void TakeTodaysReward() {
    Save().lastAttendanceTime = *DateTime::Parse(TimeManager::Ins()->ServerTime().ToString());
    Save().SaveGameDataToAutoSavedGameData();
    Store("userData/lastAttendanceTime", Save().lastAttendanceTime.ToString());
  }
  // Both devices, each in turn, and the account are at the start of chapter 4 in that pass.
  void ExpectBothInChapter4Of(int pass) {
    for (const int device : {2, 1}) {
      SCOPED_TRACE(fmt::format("device {}", device));
      StartDevice(device);
      Settle();
      EXPECT_EQ(Stored("userData/id"), 400010);
      EXPECT_EQ(CloudCount("storyRun"), pass);
      EXPECT_EQ(Save().Id() / kChapterSpan, 4);
      EXPECT_EQ(Save().StoryRun(), pass);
      End(false);
    }
  }
  void StartInLobby(int device, Fault fault) {
    StartDevice(device);
    Boot();
    GoToLobby();
    proxy.SetWriteFault(fault);
  }
};

// A side story bought while the cloud turned every write down: the purchase and its price land together at the next
// start, although another device signed in meanwhile.
TEST_F(SharedAccount, APurchaseThatCouldNotBeSentLandsWhole) {
  StartFirstDevice(200010);
  proxy.SetWriteFault(Fault::Refuse);
  {
    const SaveBatch batch;
    Save().SetTicketAmount(-kSideStoryPrice);
    Save().SetBuySideStory(kSideStory, true);
  }
  Settle();
  SignInElsewhereAndQuit();
  StartDevice(1);
  ExpectSideStory(true, 35 - kSideStoryPrice);
}

// A thing with a price, bought while every answer is lost, and the game killed as its first write reaches the cloud:
// the cloud holds the thing with its price, or neither. A side story and its tickets; a mail's receipt and its reward;
// an option's mark and its gems.
TEST_F(SharedAccount, AThingAndItsPriceLandInOneWrite) {
  struct Case {
    const char* name;
    std::function<void()> buy;
    std::string thing;  // below the player's node
  };
  const Case cases[] = {
      {"side story",
       [] {
         const SaveBatch batch;
         Save().SetTicketAmount(-kSideStoryPrice);
         Save().SetBuySideStory(kSideStory, true);
       },
       fmt::format("userData/sideStoryBuy/{}", kSideStory)},
      {"mail",
       [] {
         const FirebaseManager::MailClaim claiming("gift");
         const SaveBatch batch;
         Save().SetTicketAmount(10);
         Cloud().RemoveMyMailBox({.id = "gift", .title = "A gift", .desc = "10", .type = 0, .count = 10}, true);
       },
       "mail/getMail/gift"},
      {"paid option",
       [] {
         const SaveBatch batch;
         Save().SetTicketAmount(-3);
         Save().SetUseItemData(200370, 1, true);
       },
       "isUseItem/200370_1"},
  };
  int played = 0;
  for (const Case& purchase : cases) {
    SCOPED_TRACE(purchase.name);
    folderPrefix = fmt::format("thing{}-", ++played);
    devicesSignedIn.clear();
    StartFirstDevice(200010);
    Store("mail/mailBox/gift", {{"title", "A gift"}, {"desc", "10"}, {"type", 0}, {"count", 10}, {"index", 0}});
    Settle();
    std::atomic<bool> isWritten = false;
    proxy.SetPolicy([&](const FaultProxy::Request& request) {
      if (!request.IsDatabaseWrite()) return Fault::None;
      isWritten = true;
      return Fault::LoseAnswer;
    });
    purchase.buy();
    WaitUntil("the first write", [&] { return isWritten.load(); });
    game.Kill();
    proxy.SetPolicy({});
    const auto stored = [&](const std::string& path) { return player.Read(fmt::format("{}/{}", player.Node(), path)); };
    const json tickets = stored("userData/ticket");
    EXPECT_EQ(tickets != 35, !stored(purchase.thing).is_null()) << "tickets " << tickets;
    ASSERT_EQ(player.Write(player.Node(), nullptr), 200);
  }
}

// A mail claimed while the cloud turned the balance's write down: its receipt goes in that same write, so neither lands
// in that run, and both come at the next start, after another device has signed in; the mail stays claimed.
TEST_F(SharedAccount, AClaimedMailWhoseBalanceWasTurnedDownPaysAtTheNextStart) {
  StartFirstDevice(200010);
  Store("mail/mailBox/gift", {{"title", "A gift"}, {"desc", "10"}, {"type", 0}, {"count", 10}, {"index", 0}});
  proxy.SetPolicy([](const FaultProxy::Request& request) {
    return request.IsDatabaseWrite() && request.body.find("countWrites") != std::string::npos ? Fault::Refuse
                                                                                              : Fault::None;
  });
  Save().SetTicketAmount(10);
  Cloud().RemoveMyMailBox({.id = "gift", .title = "A gift", .desc = "10", .type = 0, .count = 10}, true);
  Settle();
  proxy.SetPolicy({});
  EXPECT_TRUE(Stored("mail/getMail/gift").is_null()) << "claimed, and not paid";
  EXPECT_EQ(CloudCount("ticket"), 35);
  SignInElsewhereAndQuit();
  StartDevice(1);
  Settle();
  EXPECT_EQ(Save().GetTicketAmount(), 45);
  EXPECT_EQ(CloudCount("ticket"), 45);
  EXPECT_TRUE(Stored("mail/mailBox/gift").is_null());
}

// A mail claimed on A while its write was turned down, and claimed again on B, which still saw it: its reward counts
// once, and A's claim, sent at its next start, finds the receipt that B left. So it is for a mail sent long ago, whose
// receipt goes as soon as the mail has left the box: A's claim finds neither, and knows the mail long gone.
TEST_F(SharedAccount, AMailClaimedOnTwoDevicesPaysOnce) {
  for (const std::string mail : {"gift", "2025-01-01 10:00:00 0000000c"}) {
    SCOPED_TRACE(mail);
    accountName = mail == "gift" ? "ada" : "bea";
    folderPrefix = accountName;
    devicesSignedIn.clear();
    StartFirstDevice(200010);
    Store("mail/mailBox", {{mail, {{"title", "A gift"}, {"desc", "10"}, {"type", 0}, {"count", 10}, {"index", 0}}}});
    const auto claim = [mail] {
      const FirebaseManager::MailClaim claiming(mail);
      Save().SetTicketAmount(10);
      Cloud().RemoveMyMailBox({.id = mail, .title = "A gift", .desc = "10", .type = 0, .count = 10}, true);
    };
    proxy.SetWriteFault(Fault::Refuse);
    claim();
    Settle();
    End(false);
    StartDevice(2);
    ASSERT_TRUE(Stored("mail/mailBox").contains(mail));
    claim();
    Settle();
    EXPECT_EQ(CloudCount("ticket"), 45);
    End(false);
    for (const int device : {1, 2}) {
      SCOPED_TRACE(fmt::format("device {}", device));
      StartDevice(device);
      Settle();
      EXPECT_EQ(Save().GetTicketAmount(), 45);
      EXPECT_EQ(CloudCount("ticket"), 45);
      EXPECT_FALSE(Stored("mail/mailBox").contains(mail));
      End(false);
    }
  }
}

// One staff mail of 10 tickets, claimed in the mailbox on A and C while their writes fail, and on B, online, which
// still sees it; by the mail's own Claim or by Claim all: it pays once for the account, whichever way it was claimed.
TEST_F(SharedAccount, AMailClaimedOnThreeDevicesPaysOnceHoweverItWasClaimed) {
  int played = 0;
  for (const bool claimsAll : {false, true}) {
    SCOPED_TRACE(claimsAll ? "claim all" : "its own claim");
    folderPrefix = fmt::format("claim{}-", ++played);
    devicesSignedIn.clear();
    StartFirstDevice(200010);
    TakeTodaysReward();
    Store("mail/mailBox/gift", {{"title", "A gift"}, {"desc", "10"}, {"type", 0}, {"count", 10}, {"index", 0}});
    End(false);
    for (const auto& [device, fault] : {std::pair{1, Fault::Fail}, {3, Fault::Fail}, {2, Fault::None}}) {
      SCOPED_TRACE(fmt::format("device {} claims", device));
      StartDevice(device);
      Boot();
      GoToLobby();
      Tap("Mail");
      Settle();
      test::Wait(0.4f);
      const auto& rows = qirn::ui::GameUIComponent::Ins()->mailUIComponent->mailContents;
      ASSERT_EQ(rows.size(), 1U);
      proxy.SetWriteFault(fault);
      claimsAll ? Tap("ClaimAll") : Tap(rows.at(0)->rewradBtn->Object());
      test::Wait(2);
      EXPECT_EQ(Save().GetTicketAmount(), 45);
      End(false);
    }
    for (const int device : {1, 3, 2}) {
      SCOPED_TRACE(fmt::format("device {} comes back", device));
      StartDevice(device);
      Settle();
      EXPECT_EQ(Save().GetTicketAmount(), 45);
      EXPECT_EQ(CloudCount("ticket"), 45);
      EXPECT_TRUE(Stored("mail/mailBox/gift").is_null());
      End(false);
    }
    ASSERT_EQ(player.Write(player.Node(), nullptr), 200);
  }
}

// A mail claimed on A while its writes fail, before it expires; B, after the expiry, writes the expiry's receipt: A's
// claim was made in time, and pays when it lands, once. An expiry's receipt written after that leaves the claim's.
TEST_F(SharedAccount, AClaimMadeInTimePaysDespiteAnExpiryReceiptWrittenElsewhere) {
  StartFirstDevice(200010);
  const MailData gift{.id = "gift", .title = "A gift", .desc = "10", .type = 0, .count = 10};
  Store("mail/mailBox/gift", {{"title", "A gift"}, {"desc", "10"}, {"type", 0}, {"count", 10}, {"index", 0}});
  proxy.SetWriteFault(Fault::Fail);
  {
    const FirebaseManager::MailClaim claiming("gift");
    Save().SetTicketAmount(10);
    Cloud().RemoveMyMailBox(gift, true);
  }
  test::Wait(2);
  End(false);
  StartDevice(2);
  Cloud().RemoveMyMailBox(gift, false);
  EXPECT_EQ(Stored("mail/getMail/gift"), "false");
  End(false);
  StartDevice(1);
  Settle();
  EXPECT_EQ(Save().GetTicketAmount(), 45);
  EXPECT_EQ(CloudCount("ticket"), 45);
  const json receipt = Stored("mail/getMail/gift");
  EXPECT_NE(receipt, "false");
  End(false);
  StartDevice(2);
  Cloud().RemoveMyMailBox(gift, false);
  EXPECT_EQ(Stored("mail/getMail/gift"), receipt);
  EXPECT_EQ(CloudCount("ticket"), 45);
}

// Both devices last took the daily reward yesterday; A takes today's while its writes fail, B takes it online on the
// same day, and A comes back: one reward a day for the account, and A shows what the cloud holds.
TEST_F(SharedAccount, TheDailyRewardIsOneADayForTheAccount) {
  StartFirstDevice(200010);
  const DateTime yesterday = *DateTime::Parse(TimeManager::Ins()->ServerTime().AddDays(-1).ToString());
  Store("userData/lastAttendanceTime", yesterday.ToString());
  Save().lastAttendanceTime = yesterday;
  Save().SaveGameDataToAutoSavedGameData();
  End(false);
  std::pair<int, int> shown;  // tickets and gems, after B's reward
  for (const auto& [device, fault] : {std::pair{1, Fault::Fail}, {2, Fault::None}}) {
    SCOPED_TRACE(fmt::format("device {}", device));
    StartDevice(device);
    ASSERT_EQ(Save().lastAttendanceTime, yesterday);
    const std::pair before{Save().GetTicketAmount(), Save().GetGemAmount()};
    proxy.SetWriteFault(fault);
    Boot();
    GoToLobby();  // which takes the day's reward
    test::Wait(2.5f);
    ASSERT_NE(Save().lastAttendanceTime, yesterday);
    shown = {Save().GetTicketAmount(), Save().GetGemAmount()};
    EXPECT_NE(shown, before);
    End(false);
  }
  StartDevice(1);
  Settle();
  EXPECT_EQ(std::pair(Save().GetTicketAmount(), Save().GetGemAmount()), shown);
  EXPECT_EQ(std::pair(CloudCount("ticket"), CloudCount("gem")), shown);
}

// A buys Remove Ads and side story 1, once-only both, and a box, while its writes fail; B, online, still sees them
// unbought, and buys the two and two boxes; A comes back. Each once-only thing is paid once: A's second purchase costs
// nothing, and A says so; the boxes are a count, three bought.
TEST_F(SharedAccount, AOnceOnlyThingBoughtOnTwoDevicesIsPaidOnceAndBoxesAddUp) {
  StartFirstDevice(200010);
  HoldCount("gem", 500);
  TakeTodaysReward();
  End(false);
  StartInLobby(1, Fault::Fail);
  BuyProduct(kRemoveAds);
  BuySideStory();
  BuyProduct(kBox);
  EXPECT_EQ(Save().GetGemAmount(), 500 - kRemoveAdsPrice - kBoxPrice);
  End(false);
  StartInLobby(2, Fault::None);
  ASSERT_FALSE(Save().IsBuySideStory(kSideStory));
  BuyProduct(kRemoveAds);
  BuySideStory();
  BuyProduct(kBox);
  BuyProduct(kBox);
  Settle();
  End(false);
  for (const int device : {1, 2}) {
    SCOPED_TRACE(fmt::format("device {}", device));
    StartDevice(device);
    ExpectSideStory(true, 35 - kSideStoryPrice);
    EXPECT_EQ(Save().GetGemAmount(), 500 - kRemoveAdsPrice - 3 * kBoxPrice);
    EXPECT_EQ(CloudCount("gem"), 500 - kRemoveAdsPrice - 3 * kBoxPrice);
    EXPECT_EQ(CloudCount(fmt::format("storeProductBuyCnt/{}", kBox)), 3);
    EXPECT_EQ(Save().GetStoreProductBuyCnt(kBox), 3);
    EXPECT_EQ(CloudCount(fmt::format("storeProductBuyCnt/{}", kRemoveAds)), 1);
    EXPECT_TRUE(Save().GetAdState());
    End(false);
  }
  EXPECT_TRUE(log.Contains("the account owns it already"));
}

// A purchase lands with its whole price or not at all: A buys side story 1 while its writes fail, and staff take all
// but one ticket meanwhile; A buys Remove Ads with its 150 gems while its writes fail, and B spends 60 of them online.
// A comes back to neither thing, with the balance that the cloud holds, and says that the purchase was not made.
TEST_F(SharedAccount, APurchaseThatTheAccountCannotPayIsNotMade) {
  StartFirstDevice(200010);
  HoldCount("gem", kRemoveAdsPrice);
  TakeTodaysReward();
  End(false);
  StartInLobby(1, Fault::Fail);
  BuySideStory();
  BuyProduct(kRemoveAds);
  ASSERT_TRUE(Save().IsBuySideStory(kSideStory));
  ASSERT_TRUE(Save().GetAdState());
  End(false);
  StaffAdd("ticket", -34);
  StartInLobby(2, Fault::None);
  for (int box = 0; box < 5; ++box) BuyProduct(kBox);
  Settle();
  End(false);
  for (const int device : {1, 2}) {
    SCOPED_TRACE(fmt::format("device {}", device));
    StartDevice(device);
    ExpectSideStory(false, 1);
    EXPECT_EQ(Save().GetGemAmount(), kRemoveAdsPrice - 5 * kBoxPrice);
    EXPECT_EQ(CloudCount("gem"), kRemoveAdsPrice - 5 * kBoxPrice);
    EXPECT_FALSE(Save().GetAdState());
    EXPECT_TRUE(Stored("userData/adState") != true);
    EXPECT_EQ(CloudCount(fmt::format("storeProductBuyCnt/{}", kRemoveAds)), 0);
    End(false);
  }
  EXPECT_TRUE(log.Contains("its price could not be paid"));
}

// B plays into chapter 5 while its writes fail; A, online, restarts the story (a dream or an ending: a new pass) and
// is back in chapter 4; B comes back. The account stays at A's place in the new pass, and B moves there: a place is
// compared with its pass.
TEST_F(SharedAccount, APlaceOfAnEarlierPassIsBehindAnyPlaceOfALaterOne) {
  StartFirstDevice(400010);
  End(false);
  const auto moveTo = [](int rowId) {
    Save().SetId(rowId);
    Save().SaveGameDataToAutoSavedGameData();
    Cloud().SaveId();
  };
  StartDevice(2);
  const int pass = Save().StoryRun();
  proxy.SetWriteFault(Fault::Fail);
  moveTo(500010);
  test::Wait(2);
  End(false);
  StartDevice(1);
  Save().StartStoryRun();
  moveTo(400010);
  Settle();
  ASSERT_EQ(CloudCount("storyRun"), pass + 1);
  End(false);
  ExpectBothInChapter4Of(pass + 1);
}

// B plays into chapter 5 while its writes fail; A, online, takes the dream at 400240, which sends the story back into
// chapter 4 in a new pass; B comes back. The account stays at A's place in the new pass, and both devices go on there.
TEST_F(SharedAccount, ADreamElsewhereKeepsTheAccountInItsNewPass) {
  StartFirstDevice(400010);
  TakeTodaysReward();
  const int pass = Save().StoryRun();
  End(false);
  StartInLobby(2, Fault::Fail);
  PlayTo(500010, {0});
  test::Wait(2);
  ASSERT_EQ(player.Read(player.Node() + "/userData/id"), 400010);
  End(false);
  StartInLobby(1, Fault::None);
  PlayUntil(
      "the dream", [&] { return Save().StoryRun() == pass + 1; }, [] { return Save().Id() == kDreamChoice ? 1 : 0; },
      false);
  test::Wait(6);
  GoToLobby();
  Settle();
  ASSERT_EQ(CloudCount("storyRun"), pass + 1);
  ASSERT_EQ(Save().Id() / kChapterSpan, 4);
  End(false);
  ExpectBothInChapter4Of(pass + 1);
}

// From chapter 21 the story plays on into an ending, which sends it back to chapter 1 in a new pass; the game is
// killed or quit in the frames just after it, with the answers of its writes lost or not, or with only the count update
// out before the end. However little of it got out, the account ends at the start of the story in the new pass, on this
// device and on another, never at the last chapters of that pass.
TEST_F(SharedAccount, AnEndingCutShortLeavesTheAccountAtTheStartOfTheNewPass) {
  struct Cut {
    const char* name;
    FaultProxy::Policy policy;
  };
  const auto lost = [](const FaultProxy::Request& request) {
    return request.IsDatabaseWrite() ? Fault::LoseAnswer : Fault::None;
  };
  const auto onlyCounts = [](const FaultProxy::Request& request) {
    return request.IsDatabaseWrite() && request.body.find("countWrites") == std::string::npos ? Fault::Fail
                                                                                              : Fault::None;
  };
  int played = 0;
  for (const Cut& cut :
       {Cut{"answers kept", nullptr}, Cut{"answers lost", lost}, Cut{"only the counts out", onlyCounts}}) {
    for (const bool isKill : {true, false}) {
      for (const int frames : {0, 3, 8}) {
        SCOPED_TRACE(fmt::format("{}, {} {} frames after", cut.name, isKill ? "a kill" : "a quit", frames));
        folderPrefix = fmt::format("{}-", ++played);
        accountName = fmt::format("ada{}", played);
        devicesSignedIn.clear();
        StartFirstDevice(2100010);
        TakeTodaysReward();
        const int pass = Save().StoryRun();
        End(false);
        StartInLobby(1, Fault::None);
        proxy.SetPolicy(cut.policy);
        PlayUntil("the ending", [&] { return Save().StoryRun() == pass + 1; });
        test::StepFrames(frames);
        End(isKill);
        proxy.SetPolicy({});
        for (const int device : {1, 2, 1}) {
          SCOPED_TRACE(fmt::format("device {}", device));
          StartDevice(device);
          Settle();
          EXPECT_EQ(CloudCount("storyRun"), pass + 1);
          EXPECT_EQ(Stored("userData/id").get<int>() / kChapterSpan, 1);
          EXPECT_EQ(Save().StoryRun(), pass + 1);
          EXPECT_EQ(Save().Id() / kChapterSpan, 1);
          End(false);
        }
        if (HasFailure()) return;
      }
    }
  }
}

// A restarts from a checkpoint of the route timeline, from chapter 10 back to chapter 3, a new pass, and plays into
// chapter 4 while its writes fail. Its place in the new pass is behind the record's row of the last pass, and is
// still further: at A's next start the account goes on from chapter 4 of the new pass, on A and on another device.
TEST_F(SharedAccount, APlaceInANewPassIsFurtherThanAnyRowOfTheLastOne) {
  StartFirstDevice(1000010);
  TakeTodaysReward();
  const int pass = Save().StoryRun();
  End(false);
  StartInLobby(1, Fault::None);
  {
    const SaveBatch batch;
    Save().SetId(300010);
    Save().StartStoryRun();  // as a checkpoint's restart does
    Save().SaveGameDataToAutoSavedGameData();
  }
  Settle();
  proxy.SetWriteFault(Fault::Fail);
  PlayTo(400010, {0});
  test::Wait(2);
  End(false);
  for (const int device : {1, 2}) {
    SCOPED_TRACE(fmt::format("device {}", device));
    StartDevice(device);
    Settle();
    EXPECT_EQ(CloudCount("storyRun"), pass + 1);
    EXPECT_EQ(Stored("userData/id"), 400010);
    EXPECT_EQ(Save().Id() / kChapterSpan, 4);
    EXPECT_EQ(Save().StoryRun(), pass + 1);
    End(false);
  }
}

// A buys side story 1 while its writes fail, then signs out to play as another player: the sign-out says that what was
// done is not sent yet, and the purchase lands when the account signs in on A again. With nothing unsent, the
// sign-out says nothing.
TEST_F(SharedAccount, ASignOutSaysWhatIsNotSentYet) {
  StartFirstDevice(200010);
  TakeTodaysReward();
  End(false);
  StartInLobby(1, Fault::Fail);
  BuySideStory();
  ASSERT_TRUE(Cloud().HasUnsentChanges());
  qirn::ui::GameUIComponent::Ins()->settingUIComponent->OnSignOutBtnClick();
  WaitForText(Lang(texts::kUnsentAtSignOut));
  ASSERT_TRUE(Cloud().user);
  AnswerPopup(0);
  test::Wait(1);
  EXPECT_FALSE(Cloud().user);
  End(false);
  devicesSignedIn.erase(1);
  StartDevice(1);
  ExpectSideStory(true, 35 - kSideStoryPrice);
  Boot();
  GoToLobby();
  ASSERT_FALSE(Cloud().HasUnsentChanges());
  qirn::ui::GameUIComponent::Ins()->settingUIComponent->OnSignOutBtnClick();
  test::Wait(1);
  EXPECT_FALSE(Cloud().user);
}

// A new pass forgets which rows of the last one were applied: B plays chapter 2; A comes in at its start, where those
// rows would give nothing again; A begins a new pass there while its writes fail, and the rows give their stat once
// more, on the device and, at its next start, in the cloud.
TEST_F(SharedAccount, ANewPassForgetsTheRowsAppliedInTheLastOne) {
  StartFirstDevice(200010);
  End(false);
  PlayChapterTwoOn(2);
  StartDevice(1);
  Boot();
  GoToLobby();
  ASSERT_EQ(Save().GetStat(2), 5);
  proxy.SetWriteFault(Fault::Fail);  // so that only the device's own rules decide what it shows
  Save().StartStoryRun();
  PlayTo(200410, {0});
  EXPECT_EQ(Save().GetStat(2), 10);
  End(false);
  StartDevice(1);
  Settle();
  EXPECT_EQ(Save().GetStat(2), 10);
  EXPECT_EQ(Stored("userData/stat/2"), 10);
}

// A begins a new pass while its writes fail, and starts again with them still failing: the record that it reads is
// still in the last pass, and A stays in its own, which reaches the cloud once the writes go through.
TEST_F(SharedAccount, ANewPassNotSentYetOutlivesAReadOfTheRecord) {
  StartFirstDevice(200010);
  const int pass = Save().StoryRun();
  proxy.SetWriteFault(Fault::Fail);
  Save().StartStoryRun();
  test::Wait(2);
  End(false);
  game.Start();
  proxy.SetWriteFault(Fault::Fail);
  BootToTitle();
  test::Wait(3);
  EXPECT_EQ(Save().StoryRun(), pass + 1);
  EXPECT_EQ(CloudCount("storyRun"), pass);
  proxy.SetWriteFault(Fault::None);
  test::Wait(31);  // the longest pause between tries
  Settle();
  EXPECT_EQ(CloudCount("storyRun"), pass + 1);
  EXPECT_EQ(Save().StoryRun(), pass + 1);
}

// A device that kept no stamp of the record (its save is from before records had stamps) takes the record's stamp as
// its own, and plays on: it is no sign that the record was made anew.
TEST_F(SharedAccount, ADeviceWithoutAStampTakesTheRecordsAndPlaysOn) {
  StartFirstDevice(200010);
  const json stamp = Stored("userData/recordStamp");
  ASSERT_TRUE(stamp.is_string());
  Save().SetRecordStamp("");
  Save().SaveGameDataToAutoSavedGameData();
  End(false);
  StartDevice(1);
  Settle();
  EXPECT_FALSE(log.Contains("made anew"));
  EXPECT_EQ(Save().RecordStamp(), stamp.get<std::string>());
  EXPECT_EQ(Save().Id(), 200010);
  EXPECT_EQ(Save().userData.tutorialId, Define::TUTORIAL_CNT);
  EXPECT_EQ(Save().GetTicketAmount(), 35);
}

// Chapter 2 played while nothing could be sent, into chapter 3 or offline: the place and all that the rows gave reach
// the record, and the device goes on from there.
TEST_F(SharedAccount, StoryPlayedWhileEveryWriteWasRefusedLandsWithItsEffects) {
  PlayChapterTwoWith(Fault::Refuse, 300010);
}
TEST_F(SharedAccount, StoryPlayedOfflineLandsWithItsEffects) { PlayChapterTwoWith(Fault::Fail, 200410); }

// The same rows played on two devices of the account give their stats and items once, whichever device played them
// first, and whether or not it could send them: A offline, then B; A stopped before them, B through them, then A; and
// A, then a device that signs in for the first time.
TEST_F(SharedAccount, RowsPlayedOnTwoDevicesGiveTheirEffectsOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, Fault>> plays;  // device and fault, in order
  };
  int played = 0;
  for (const Case& story : {Case{"offline, then elsewhere", {{1, Fault::Fail}, {2, Fault::None}}},
                            Case{"elsewhere, then here", {{2, Fault::None}, {1, Fault::None}}},
                            Case{"here, then a new device", {{1, Fault::None}, {2, Fault::None}}}}) {
    SCOPED_TRACE(story.name);
    folderPrefix = fmt::format("{}-", ++played);
    devicesSignedIn.clear();
    StartFirstDevice(200010);
    End(false);
    for (const auto& [device, fault] : story.plays) PlayChapterTwoOn(device, fault);
    for (const int device : {1, 2}) {
      SCOPED_TRACE(fmt::format("device {}", device));
      StartDevice(device);
      ExpectChapterTwoProgress(200410);
      End(false);
    }
    ASSERT_EQ(player.Write(player.Node(), nullptr), 200);
  }
}

// An ending sends the story back, and the rows from there give their effects again, once: B played on into chapter 3;
// A ends the story there and starts again from chapter 2 with the stats cleared; B comes in on that later pass, and
// the rows of chapter 2 give stat 2 its 5 once more, whichever device plays them.
TEST_F(SharedAccount, AnEndingBeginsAPassInWhichTheRowsGiveAgain) {
  StartFirstDevice(200010);
  End(false);
  PlayChapterTwoOn(1);
  StartDevice(2);
  Boot();
  GoToLobby();
  PlayTo(300010, {0});
  End(false);

  StartDevice(1);
  ASSERT_GE(Save().Id(), 300010);
  {
    const SaveBatch batch;
    Save().SetId(200010);
    Save().StartStoryRun();
    Save().ResetStat(true);
    Save().ResetIncreaseStat(true);
  }
  Cloud().SaveId();
  Settle();
  EXPECT_EQ(Stored("userData/storyRun"), 1);
  EXPECT_EQ(Stored("userData/stat/2"), 0);
  End(false);

  PlayChapterTwoOn(2);
  for (const int device : {2, 1}) {
    SCOPED_TRACE(fmt::format("device {}", device));
    StartDevice(device);
    ExpectChapterTwoProgress(200010);
    EXPECT_LT(Save().Id(), 300010);
    EXPECT_EQ(Save().StoryRun(), 1);
    End(false);
  }
}

// The server has forgotten the device's sign-in and the account's record has gone; signing in again uploads the save
// as a new record, which holds the ten tickets that the device spent unsent. They are not taken a second time.
TEST_F(SharedAccount, ARecordUploadedWholeIsNotChargedAgainForWhatItHolds) {
  StartWith30Tickets();
  ChangeWith(Fault::Fail, [] { ChangeTickets(-10); });
  End(false);
  ASSERT_EQ(player.Write(player.Node() + "/userData", nullptr), 200);
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / "device1" / "session.json", R"({"uid": "gone", "token": "x"})"));
  devicesSignedIn.erase(1);
  StartDevice(1);
  ExpectCounts(20, 0);
}

// The player's record is read, and another account signs in before the answer comes: the answer belongs to the first
// account, and the second's balance stays as it is.
TEST_F(SharedAccount, ARecordAnsweredAfterTheAccountChangedIsNotTaken) {
  StartDevice(1);
  HoldCount("gem", 500);
  // The other account takes the device while the read is under way: the switch is posted as the request arrives, so
  // it comes before the answer, which is posted only once the backend has answered.
  const Visitor other = SignIn(game.Backend().Url(), "anonymous");
  const std::string record = fmt::format("/db/{}/userData.json", player.Node());
  const std::shared_ptr<MainQueue> mainQueue = MainQueue::Current();
  bool isSwitched = false;
  proxy.SetPolicy([&, mainQueue](const FaultProxy::Request& request) {
    if (request.target == record) {
      mainQueue->Post([&] {
        isSwitched = Cloud().Auth().SetCurrentUser({.uid = other.uid, .token = other.token, .isGuest = true});
      });
    }
    return Fault::None;
  });
  std::string outcome;
  Cloud().LoadMoneyData([&] { outcome += "end"; }, [&] { outcome += "fail"; });
  WaitUntil("the other account", [&] { return isSwitched; });
  proxy.SetPolicy({});
  Save().AdjustGemAmount(7);
  WaitUntil("the read's outcome", [&] { return !outcome.empty(); });
  Settle();
  EXPECT_EQ(outcome, "fail");
  EXPECT_EQ(Save().GetGemAmount(), 7);
}

// A reset while the connection fails, so that nobody can tell whether the node went; staff add 100 gems meanwhile and
// the player spends 10. When the connection returns, the staff's gems stay and the spend lands on top of them.
TEST_F(SharedAccount, AResetThatNobodyCouldConfirmUndoesNothingWrittenSince) {
  StartDevice(1);
  HoldCount("gem", 100);
  proxy.SetPolicy([removed = false](const FaultProxy::Request& request) mutable {
    removed = removed || request.method == "DELETE";
    return removed && request.target.starts_with("/db/") ? Fault::Fail : Fault::None;
  });
  std::string outcome;
  Cloud().DeleteAllData([&] { outcome += "end"; }, [&] { outcome += "fail"; });
  WaitUntil("the reset's outcome", [&] { return !outcome.empty(); });
  EXPECT_EQ(outcome, "fail");
  StaffAdd("gem", 100);
  Save().SetGemAmount(-10);
  test::Wait(2);
  proxy.SetPolicy({});
  test::Wait(3);
  Settle();
  EXPECT_EQ(CloudCount("gem"), 190);
  EXPECT_EQ(Save().GetGemAmount(), 190);
  End(false);
  StartDevice(1);
  EXPECT_EQ(CloudCount("gem"), 190);
}

// A returning guest with 500 gems resets the account, and the game ends in that same moment: the next start finds the
// record gone and starts afresh, or finds it kept and plays on with it; never the old account on an empty record.
TEST_F(SharedAccount, AResetCutShortByTheEndOfTheGameEndsWholeOrNotAtAll) {
  for (const Fault removal : {Fault::LoseAnswer, Fault::Fail}) {
    const bool isRemoved = removal == Fault::LoseAnswer;
    SCOPED_TRACE(isRemoved ? "removed" : "never removed");
    game.options.dataFolder = folder.Path() / (isRemoved ? "removed" : "kept");
    StartToTitle();
    HoldCount("gem", 500);
    const Visitor guest = Me();
    const size_t seen = proxy.Seen().size();
    proxy.SetPolicy(
        [removal](const FaultProxy::Request& request) { return request.method == "DELETE" ? removal : Fault::None; });
    Cloud().DeleteAllData({}, {});
    WaitUntil("the removal", [&] {
      const std::vector<FaultProxy::Request> requests = proxy.Seen();
      return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(seen), requests.end(),
                         [](const FaultProxy::Request& request) { return request.method == "DELETE"; });
    });
    game.Kill();
    proxy.SetPolicy({});

    game.Start();
    if (isRemoved) {
      BootToSignIn();
      EXPECT_EQ(guest.Read(guest.Node()), nullptr);
      EXPECT_NE(Save().GetGemAmount(), 500);
      // The player agreed to the terms on this device, which is not asked again: the new record says so.
      BootToTitle();
      Settle();
      EXPECT_NE(Cloud().userId, guest.uid);
      EXPECT_EQ(Stored("userData/agreeToTerms"), true);
      EXPECT_TRUE(Save().userData.agreeToTerms);
    } else {
      BootToTitle();
      Settle();
      EXPECT_EQ(Cloud().userId, guest.uid);
      EXPECT_EQ(Save().GetGemAmount(), 500);
      EXPECT_EQ(Stored("userData/gem"), 500);
    }
    game.Kill();
  }
}

// Device A resets the account; device B, signed in before, starts and buys a side story. B starts afresh from a new
// record, so the price comes off what B shows, never below zero, and the cloud holds the same.
TEST_F(SharedAccount, ADeviceComingInAfterAResetElsewhereStartsAfresh) {
  StartFirstDevice(200010);
  SignInElsewhereAndQuit();
  StartDevice(1);
  std::string outcome;
  Cloud().DeleteAllData([&] { outcome = "end"; }, [&] { outcome = "fail"; });
  WaitUntil("the reset", [&] { return !outcome.empty(); });
  ASSERT_EQ(outcome, "end");
  End(false);

  StartDevice(2);
  Settle();
  const int shown = Save().GetTicketAmount();
  EXPECT_EQ(Save().userData.tutorialId, 0);
  EXPECT_EQ(CloudCount("ticket"), shown);
  {
    const SaveBatch batch;
    Save().SetTicketAmount(-kSideStoryPrice);
    Save().SetBuySideStory(kSideStory, true);
  }
  ExpectSideStory(true, std::max(0, shown - kSideStoryPrice));
  End(false);
  StartDevice(2);
  ExpectSideStory(true, std::max(0, shown - kSideStoryPrice));
}

// A resets the account; B starts afresh while its writes fail, and plays on; at its next start, with the connection
// whole, B is not wiped again: the fresh start happened once, and what B did since is kept.
TEST_F(SharedAccount, AFreshStartAfterAResetElsewhereHappensOnce) {
  StartFirstDevice(200010);
  SignInElsewhereAndQuit();
  StartDevice(1);
  std::string outcome;
  Cloud().DeleteAllData([&] { outcome = "end"; }, [&] { outcome = "fail"; });
  WaitUntil("the reset", [&] { return !outcome.empty(); });
  ASSERT_EQ(outcome, "end");
  End(false);

  game.options.dataFolder = folder.Path() / fmt::format("{}device{}", folderPrefix, 2);
  game.Start();
  proxy.SetWriteFault(Fault::Fail);
  BootToTitle();
  test::Wait(3);
  ASSERT_EQ(Save().userData.tutorialId, 0);
  const int shown = Save().GetTicketAmount();
  Save().SetTicketAmount(3);
  Save().userData.tutorialId = 2;
  Save().SaveGameDataToAutoSavedGameData();
  test::Wait(2);
  End(false);
  StartDevice(2);
  Settle();
  EXPECT_EQ(Save().userData.tutorialId, 2);
  EXPECT_EQ(Save().GetTicketAmount(), shown + 3);
  EXPECT_EQ(CloudCount("ticket"), shown + 3);
}

// Device 1 owns a side story; device 2 resets the account and signs in again, which makes a new record. Device 1 then
// comes in on that record: what it held went with the old one, so it owns nothing that the new record has not paid for.
TEST_F(SharedAccount, ADeviceOfARecordMadeAnewElsewhereTakesTheNewRecordAfresh) {
  StartFirstDevice(200010);
  {
    const SaveBatch batch;
    Save().SetTicketAmount(-kSideStoryPrice);
    Save().SetBuySideStory(kSideStory, true);
  }
  ExpectSideStory(true, 35 - kSideStoryPrice);
  End(false);
  StartDevice(2);
  std::string outcome;
  Cloud().DeleteAllData([&] { outcome = "end"; }, [&] { outcome = "fail"; });
  WaitUntil("the reset", [&] { return !outcome.empty(); });
  ASSERT_EQ(outcome, "end");
  End(false);
  devicesSignedIn.erase(2);
  StartDevice(2);
  const int fresh = CloudCount("ticket");
  End(false);

  StartDevice(1);
  ExpectSideStory(false, fresh);
  EXPECT_EQ(Save().userData.tutorialId, 0);
  EXPECT_TRUE(log.Contains("made anew"));
}

// A reset that went with its answer lost, and could not be checked: the node is put back as it was, but for the
// console's marks, which staff alone may write.
TEST_F(SharedAccount, AResetThatWentUnconfirmedIsPutBackWithoutTheConsolesMarks) {
  StartDevice(1);
  HoldCount("gem", 100);
  const Visitor staffer{player.url, staff.uid, staff.token};
  ASSERT_EQ(staffer.Write(player.Node() + "/userData/countWrites/console-1", 3), 200);
  proxy.SetPolicy([removed = false](const FaultProxy::Request& request) mutable {
    if (request.method == "DELETE") {
      removed = true;
      return Fault::LoseAnswer;
    }
    return removed && request.target.starts_with("/db/") ? Fault::Fail : Fault::None;
  });
  std::string outcome;
  Cloud().DeleteAllData([&] { outcome += "end"; }, [&] { outcome += "fail"; });
  WaitUntil("the reset's outcome", [&] { return !outcome.empty(); });
  EXPECT_EQ(outcome, "fail");
  proxy.SetPolicy({});
  test::Wait(3);
  Settle();
  EXPECT_EQ(CloudCount("gem"), 100);
  EXPECT_FALSE(Stored("userData/countWrites").contains("console-1"));
}

}  // namespace
