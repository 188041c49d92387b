#include <cstdlib>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/save_keys.h"
#include "data/tables/table.h"
#include "engine/os/device.h"
#include "engine/storage/files.h"
#include "services/cloud/cloud_auth.h"
#include "tests/online/online_game_test.h"
#include "tests/support/game/fault_proxy.h"
#include "tests/support/game/story_driver.h"

namespace test {
namespace {

class CloudRecord : public OnlineGameTest {
 protected:
  // Changes element k of every array, and the counters.
  static void MakeProgress(int k) {
    DataManager& save = Save();
    save.SetGemAmount(7);
    save.SetTicketAmount(-2);
    save.SetItemCnt(*Table::Item().Find(k), 1);
    save.SetStat(k, 5, false);
    save.SetIncreaseStat(k, 2);
    save.SetStoreProductBuyCnt(k, 1);
    save.SetBuySideStory(k, true);
    save.SetEndSideStory(k, true, true);
    save.SetEndData(k, true, true);
    save.SetEvent(k, true, true);
    save.SetGalleryState(k, true, false, true);
    save.SetGalleryHintState(k + 1, true, true);
    save.SetCharacterInformation(k, true, false, true);
    save.SetInformationReward(k + 1, true, true);
    save.SetItemReward(k + 1, true, true);
    save.SetCharacterState(k, true, false, true);
    save.SetRewardedAdCnt(true);
    save.SetLogEventChapter(k, true);
  }

  static Json LocalRecord() { return Json::parse(Save().userData.ToJson()); }

  static void ExpectSameHoldings(const Json& earlier) {
    const Json now = LocalRecord();
    for (const auto& [key, value] : earlier.items()) {
      if (value.is_array() || key == "gem" || key == "ticket") EXPECT_EQ(now[key], value) << key;
    }
  }

  void ExpectCloudEqualsLocal() {
    Json local = LocalRecord(), stored = Stored("userData");
    for (Json* record : {&local, &stored}) record->erase("agreeToTerms");  // not mirrored
    stored.erase("countWrites");
    // The pass through the story, the rows of it applied and the record's stamp are the account's, and no field of the
    // save's record.
    EXPECT_EQ(stored.value("storyRun", 0), Save().StoryRun());
    stored.erase("storyRun");
    stored.erase("storyRows");
    EXPECT_EQ(stored.value("recordStamp", ""), Save().RecordStamp());
    stored.erase("recordStamp");
    EXPECT_EQ(Json::diff(local, stored), Json::array());
  }

  // "end" or "fail", once for each callback that came.
  static std::string Outcome(void (FirebaseManager::*operation)(Action, Action)) {
    std::string outcome;
    (Cloud().*operation)([&] { outcome += "end"; }, [&] { outcome += "fail"; });
    WaitUntil("a callback", [&] { return !outcome.empty(); });
    Wait(1);
    return outcome;
  }
};

TEST_F(CloudRecord, ASecondDeviceGetsTheProgressBack) {
  StartOnNewDevice(&SignInManager::SignInWithGoogle, "ada");
  MakeProgress(1);
  ExpectCloudEqualsLocal();
  Save().SetAdState(true, true);
  Save().SetUseItemData(100050, 2, true);
  Save().SetId(300120);
  Cloud().SaveId();
  const Json first = LocalRecord();
  game.Quit();

  StartOnNewDevice(&SignInManager::SignInWithGoogle, "ada");
  Settle();
  EXPECT_EQ(Save().Id(), 300010);
  EXPECT_TRUE(Save().GetAdState());
  EXPECT_TRUE(Save().GetUseItemData(100050, 2));
  ExpectSameHoldings(first);
}

TEST_F(CloudRecord, TheCloudCatchesUpAfterAnOutage) {
  StartToTitle();
  MakeProgress(1);
  game.Backend().Stop();
  MakeProgress(2);
  Wait(30);
  MakeProgress(3);
  game.Backend().Start();
  ExpectCloudEqualsLocal();
}

TEST_F(CloudRecord, WhatARunCouldNotSendIsSentByTheNext) {
  StartToTitle();
  for (const auto end : {&HeadlessGame::Quit, &HeadlessGame::Kill}) {
    game.Backend().Stop();
    MakeProgress(end == &HeadlessGame::Quit ? 1 : 2);
    const int gems = Save().GetGemAmount();
    Cloud().RemoveMyMailBox({.id = std::to_string(gems)}, true);
    Wait(1);
    (game.*end)();

    game.Backend().Start();
    StartToTitle();
    EXPECT_EQ(Save().GetGemAmount(), gems);
    EXPECT_TRUE(Stored(fmt::format("mail/getMail/{}", gems)).is_string());
    ExpectCloudEqualsLocal();
  }
}

// A change is added to what the cloud holds, also when another device has had the account since.
TEST_F(CloudRecord, OldChangesNeverCoverNewerOnesFromTheStaffOrAnotherDevice) {
  StartToTitle();
  const Visitor account = Me();
  Save().SetGemAmount(1);
  game.Quit();
  account.Write(account.Node() + "/userData/gem", 500);
  StartToTitle();
  EXPECT_EQ(Save().GetGemAmount(), 500);

  Settle();
  game.Backend().Stop();
  Save().SetGemAmount(1);
  game.Quit();
  game.Backend().Start();
  account.Write(account.Node() + "/deviceID", "another device");
  account.Write(account.Node() + "/userData/gem", 900);
  // Twice: the first start makes the account this device's again.
  for (int start = 0; start < 2; ++start) {
    StartToTitle();
    Settle();
    EXPECT_EQ(Save().GetGemAmount(), 901);
  }
}

TEST_F(CloudRecord, AnyOneSaveFileThatIsLostComesBackFromTheCloud) {
  StartToTitle();
  const std::string guest = Cloud().userId;
  MakeProgress(1);
  Save().SetUseItemData(100050, 2, true);
  Save().SetId(300120);
  Cloud().SaveId();
  const Json before = LocalRecord();

  using namespace save_keys;
  for (const auto file : {Preferences, Collectables, PaidOptions, AutoSaved}) {
    SCOPED_TRACE(file().Path());
    Settle();
    file().Delete();
    StartToTitle();
    Settle();
    EXPECT_EQ(Cloud().userId, guest);
    EXPECT_EQ(Save().Id(), file == AutoSaved ? 300010 : 300120);
    EXPECT_TRUE(Save().GetUseItemData(100050, 2));
    ExpectSameHoldings(before);
  }
}

TEST_F(CloudRecord, BadValuesAreSkippedAndTheSameAccountKeepsItsPlace) {
  StartToTitle();
  Save().SetId(100050);
  Store("userData", Json::parse(R"({"gem": "12", "ticket": "many", "id": 300010, "stat": 4, "adState": "True",
      "item": {"2": 1, "3": 1.5, "-1": 1, "9999": 1, "x": 1}, "lastLoginTime": "soon", "end": [null, true]})"));
  const int tickets = Save().GetTicketAmount();

  EXPECT_EQ(Outcome(&FirebaseManager::LoadData), "end");
  EXPECT_EQ(Save().GetGemAmount(), 12);
  EXPECT_EQ(Save().GetTicketAmount(), tickets);
  EXPECT_EQ(Save().Id(), 100050);
  EXPECT_EQ(Save().GetItemCnt(2), 1);
  EXPECT_EQ(Save().GetItemCnt(3), 0);
  EXPECT_TRUE(Save().GetAdState() && Save().GetEndData(1));
  EXPECT_TRUE(log.Contains("item/x"));
  EXPECT_EQ(Save().GetItemCnt(9999), 1);  // kept for tables that have the row
}

// The console sets no lower bound, but the game never holds less than nothing, whichever load brings the record.
TEST_F(CloudRecord, ABalanceOrCountBelowZeroInTheCloudIsTakenAsZero) {
  StartToTitle();
  for (const auto load : {&FirebaseManager::LoadData, &FirebaseManager::LoadMoneyData}) {
    Save().SetGemAmount(3);
    Save().SetTicketAmount(3);
    Store("userData/gem", -40);
    Store("userData/ticket", "-3");
    EXPECT_EQ(Outcome(load), "end");
    EXPECT_EQ(Save().GetGemAmount(), 0);
    EXPECT_EQ(Save().GetTicketAmount(), 0);
  }
  Save().SetItemCnt(*Table::Item().Find(3), 1);
  Store("userData/item/3", -3);
  EXPECT_EQ(Outcome(&FirebaseManager::LoadData), "end");
  EXPECT_EQ(Save().GetItemCnt(3), 0);
  EXPECT_EQ(Save().userData.item[3], 0);
  EXPECT_EQ(Stored("userData/item/3"), -3);
}

// A table older than the record, as when another device has newer ones, lacks rows that the player has progress in.
TEST_F(CloudRecord, AValueBeyondTheTablesOfTheMomentIsKeptAndCountsOnceTheyHaveItsRow) {
  StartToTitle();
  const int item = Table::Item().Count() - 1;
  const int count = std::min(7, Table::Item()[item].maxItemCnt);
  Store(fmt::format("userData/item/{}", item), count);
  save_keys::Collectables().Delete();
  // The item table's rows are all of one size, so that one row short it is an older table, not a damaged one.
  const std::filesystem::path file = game.DataFolder() / "Item.bytes";
  const std::string whole = ReadFile(file).value();
  ASSERT_EQ(whole.size() % static_cast<size_t>(Table::Item().Count()), 0U);
  std::filesystem::resize_file(file, whole.size() - whole.size() / static_cast<size_t>(Table::Item().Count()));

  StartToTitle();
  ASSERT_FALSE(Table::Item().Contains(item));
  EXPECT_EQ(Save().GetItemCnt(item), count) << "kept, with no row to show it by";
  game.Quit();
  WriteFileAtomically(file, whole);
  StartToTitle();
  ASSERT_TRUE(Table::Item().Contains(item));
  EXPECT_EQ(Save().GetItemCnt(item), count);
  EXPECT_EQ(Save().userData.item[item], count);
  Save().SetItemCnt(Table::Item()[item], -1);
  EXPECT_EQ(Stored(fmt::format("userData/item/{}", item)), count - 1);
}

// The console tells by these numbers whether a change of its own landed; the game's upload must not wipe them.
TEST_F(CloudRecord, AFullUploadKeepsWhatTheRecordHoldsBeyondTheGamesFields) {
  StartToTitle();
  const Visitor staff = SignInAsNewStaff(game.Backend(), "mina@example.com");
  ASSERT_EQ(staff.Write(Me().Node() + "/userData/countWrites/console-1", 3), 200);
  EXPECT_EQ(Outcome(&FirebaseManager::SaveData), "end");
  EXPECT_EQ(Stored("userData/countWrites/console-1"), 3);
  EXPECT_EQ(Stored("userData/gem"), Save().GetGemAmount());
}

TEST_F(CloudRecord, TheAgreementToTheTermsOutlivesARestart) {
  StartToTitle();
  game.Quit();
  StartToTitle();
  EXPECT_TRUE(Save().userData.agreeToTerms);
  EXPECT_EQ(Outcome(&FirebaseManager::SaveData), "end");
  EXPECT_EQ(Stored("userData/agreeToTerms"), true);
}

// A balance that the record lacks, or holds as no count, is neither read as 0 nor a reason to fail every start: the
// game keeps its own, and the record gets it.
TEST_F(CloudRecord, BalancesLoadTogetherAndOneThatIsNoCountGetsTheGames) {
  StartToTitle();
  HoldCount("gem", 40);
  for (const Json& odd : {Json("lots"), Json(nullptr)}) {
    SCOPED_TRACE(odd.dump());
    Store("userData", {{"ticket", 77}, {"gem", odd}});
    EXPECT_EQ(Outcome(&FirebaseManager::LoadMoneyData), "end");
    EXPECT_EQ(Save().GetTicketAmount(), 77);
    EXPECT_EQ(Save().GetGemAmount(), 40);
    EXPECT_EQ(Stored("userData/gem"), 40);
  }
}

TEST_F(CloudRecord, EveryAwaitedOperationFailsOnceWhenOfflineOrSignedOut) {
  StartToTitle();
  const auto operations = {&FirebaseManager::SaveData, &FirebaseManager::LoadData, &FirebaseManager::LoadMoneyData,
                           &FirebaseManager::DeleteAllData, &FirebaseManager::ReadMailBox};
  game.Backend().Stop();
  for (auto operation : operations) EXPECT_EQ(Outcome(operation), "fail");
  EXPECT_FALSE(Cloud().isRemoveProc);
  Cloud().Auth().SignOut();
  for (auto operation : operations) EXPECT_EQ(Outcome(operation), "fail");
}

// Whatever meets the removal, the player is told it is done only when the node has gone, and otherwise keeps all that
// the node held: here the mails as well as the record.
TEST_F(CloudRecord, ARemovalIsDoneOnlyWhenTheNodeHasGoneAndOtherwiseTakesNothing) {
  using Fault = FaultProxy::Fault;
  FaultProxy proxy(game.Backend().Url());
  game.options.serverUrl = proxy.Url();
  StartToTitle();
  MakeProgress(1);
  Save().SetUseItemData(100050, 2, true);
  Store("mail/mailBox/personal", {{"title", "A gift"}, {"desc", "5"}, {"type", 0}, {"count", 5}, {"index", 0}});
  Store("mail/mailBox/mail0", {{"title", "For all"}, {"desc", "7"}, {"type", 1}, {"count", 7}, {"index", 0}});
  Store("mail/mailId", 1);
  const Json before = Stored("");
  ASSERT_TRUE(before.contains("createAccountTime"));

  // The removal meets the first fault, and the reads after it the second.
  const auto removalMeets = [](Fault removal, Fault readsAfter) -> FaultProxy::Policy {
    return [=, removed = false](const FaultProxy::Request& request) mutable {
      if (request.method == "DELETE") return removed = true, removal;
      return removed && request.method == "GET" && request.target.starts_with("/db/") ? readsAfter : Fault::None;
    };
  };
  const std::tuple<const char*, FaultProxy::Policy, const char*> cases[] = {
      {"refused", removalMeets(Fault::Refuse, Fault::None), "fail"},
      {"failed", removalMeets(Fault::Fail, Fault::None), "fail"},
      {"answer lost", removalMeets(Fault::LoseAnswer, Fault::None), "end"},
      {"answer lost, and the node cannot be read", removalMeets(Fault::LoseAnswer, Fault::Fail), "fail"},
  };
  for (const auto& [name, policy, outcome] : cases) {
    SCOPED_TRACE(name);
    proxy.SetPolicy(policy);
    EXPECT_EQ(Outcome(&FirebaseManager::DeleteAllData), outcome);
    EXPECT_FALSE(Cloud().isRemoveProc);
    proxy.SetPolicy({});
    EXPECT_EQ(Stored(""), outcome == std::string("end") ? Json() : before);
    Store("", before);
  }
}

TEST_F(CloudRecord, NothingIsMirroredIntoANodeBeingRemoved) {
  StartToTitle();
  Cloud().DeleteAllData({});
  Save().SetGemAmount(5);
  EXPECT_EQ(Stored(""), nullptr);
  EXPECT_TRUE(game.IsRunning());
}

TEST_F(CloudRecord, AnotherDeviceOnTheAccountEndsThisOne) {
  StartToTitle();
  EXPECT_EQ(Stored("deviceID"), Device::Id());

  // A whole second game, given the key to this guest's account.
  const TempDir other;
  std::filesystem::copy(game.DataFolder() / "session.json", other.Path());
  const auto playtest = std::filesystem::read_symlink("/proc/self/exe").replace_filename("quorinel-playtest");
  const std::string command = fmt::format("printf 'boot\\nwait 3\\nstate\\n' | '{}' --data '{}' --server {} >/dev/null",
                                          playtest.string(), other.Path().string(), game.Backend().Url());
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The watch is not waited for by the clock; each round trip gives its news time to arrive.
  WaitUntil("the message",
            [&] { return Me().Send("GET", "/ping"), ShowsText(BaseDBLang(base_texts::kSignedInElsewhere)); });
  EXPECT_TRUE(game.IsRunning());
  Wait(1.1f);
  EXPECT_FALSE(game.IsRunning());
}

// What it still holds was made before the other device loaded the record.
TEST_F(CloudRecord, ADeviceToldThatAnotherHasTheAccountSendsNothingMore) {
  FaultProxy proxy(game.Backend().Url());
  game.options.serverUrl = proxy.Url();
  StartToTitle();
  Settle();
  const Visitor account = Me();
  const int tickets = Save().GetTicketAmount();
  ASSERT_FALSE(Save().IsBuySideStory(1));
  proxy.SetWriteFault(FaultProxy::Fault::Fail);
  Save().SetTicketAmount(-2);
  Save().SetBuySideStory(1, true);
  Wait(1);

  account.Write(account.Node() + "/userData/ticket", tickets + 5);
  account.Write(account.Node() + "/deviceID", "another device");
  WaitUntil("the message",
            [&] { return account.Send("GET", "/ping"), ShowsText(BaseDBLang(base_texts::kSignedInElsewhere)); });
  proxy.SetWriteFault(FaultProxy::Fault::None);
  Save().SetGemAmount(3);
  Wait(1.1f);
  EXPECT_FALSE(game.IsRunning());
  EXPECT_EQ(account.Read(account.Node() + "/userData/ticket"), tickets + 5);
  EXPECT_EQ(account.Read(account.Node() + "/userData/sideStoryBuy/1"), false);
  EXPECT_EQ(account.Read(account.Node() + "/deviceID"), "another device");
}

TEST_F(CloudRecord, AnAccountThatThisDeviceHasLeftCannotEndIt) {
  StartToTitle();
  Settle();
  const Visitor left = Me();
  SignIns().SignOutProc();
  for (int frame = 0; frame < 90; ++frame) {
    left.Write(left.Node() + "/deviceID", frame);
    StepFrames();
  }
  EXPECT_TRUE(game.IsRunning());
}

TEST_F(CloudRecord, ASignInThatTheServerHasForgottenLeadsBackToTheButtonsWithTheSaveIntact) {
  StartToTitle();
  MakeProgress(1);
  const Json before = LocalRecord();
  game.Quit();
  WriteFileAtomically(game.DataFolder() / "session.json", R"({"uid": "gone", "token": "forgotten"})");

  StartToTitle();
  ExpectSameHoldings(before);
  ExpectCloudEqualsLocal();
  EXPECT_TRUE(std::filesystem::exists(game.DataFolder() / "session.json.refused-gone"));
}

TEST_F(CloudRecord, AnOutdatedAppStopsAtTheUpdatePopup) {
  StartToTitle();
  WriteFileAtomically(game.DataFolder() / "remote-config.json", R"({"AOS": "9"})");
  game.Backend().Stop();
  game.Start();
  WaitForText("Update");
  EXPECT_FALSE(Cloud().isVersionCheck);
}

TEST(VersionGate, ComparesOnlyTheNumbersTheServerNames) {
  for (const char* allowed : {"1.2.6", "1.2", "1.1.9", "0.9.9", "1.2.6.0"})
    EXPECT_TRUE(FirebaseManager::IsValidVersion(allowed)) << allowed;
  for (const char* outdated : {"1.2.7", "1.10", "2", "1.2.6.1", "", "0.x", "1..2", "-1"})
    EXPECT_FALSE(FirebaseManager::IsValidVersion(outdated)) << outdated;
}

}  // namespace
}  // namespace test
