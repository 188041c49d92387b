#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/tables/table.h"
#include "engine/os/device.h"
#include "engine/storage/files.h"
#include "services/cloud/cloud_auth.h"
#include "tests/online/online_game_test.h"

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

  void ExpectCloudEqualsLocal() {
    Json local = LocalRecord(), stored = Stored("userData");
    for (Json* record : {&local, &stored}) record->erase("agreeToTerms");  // not mirrored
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
  const Json second = LocalRecord();
  for (const auto& [key, value] : first.items()) {
    if (value.is_array() || key == "gem" || key == "ticket") EXPECT_EQ(second[key], value) << key;
  }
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
  EXPECT_TRUE(log.Contains("item/9999"));
}

TEST_F(CloudRecord, BalancesLoadTogetherOrFailOnce) {
  StartToTitle();
  const int tickets = Save().GetTicketAmount();
  Store("userData", {{"ticket", 77}, {"gem", "lots"}});
  EXPECT_EQ(Outcome(&FirebaseManager::LoadMoneyData), "fail");
  EXPECT_EQ(Save().GetTicketAmount(), tickets);
  EXPECT_EQ(Stored("userData/gem"), "lots");

  Store("userData/gem", nullptr);
  EXPECT_EQ(Outcome(&FirebaseManager::LoadMoneyData), "fail");
  EXPECT_EQ(Outcome(&FirebaseManager::LoadMoneyData), "end");
  EXPECT_EQ(Save().GetTicketAmount(), 77);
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
  Store("deviceID", "another device");
  // The watch is not waited for by the clock; each round trip gives its news time to arrive.
  WaitUntil("the message", [&] { return Me().Send("GET", "/ping"), ShowsText(BaseDBLang(base_texts::kSignedInElsewhere)); });
  EXPECT_TRUE(game.IsRunning());
  Wait(1.1f);
  EXPECT_FALSE(game.IsRunning());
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
  Save().SetEndData(1, true, true);
  game.Quit();
  WriteFileAtomically(game.DataFolder() / "session.json", R"({"uid": "gone", "token": "forgotten"})");

  StartToTitle();
  EXPECT_EQ(Stored("userData/end/1"), true);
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
