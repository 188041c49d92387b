/*
 * Runs the save manager against a few table rows and checks what it stores and whom it tells. One
 * Witness is both listener and mirror, so both kinds of call land in one string and their order
 * can be compared. Boot fills the tables, registers the Witness and creates the user's record
 * last; Reboot does the same on a restarted engine and then loads the stored save on top. The
 * tests act through Save(), read the notes with Heard(), which also clears them, and then look at
 * the values.
 */
#include <nlohmann/json.hpp>

#include <climits>

#include "engine/os/time.h"
#include "engine/storage/save_file.h"
#include "tests/data/data_test.h"

namespace {

// Stands in for the screens and the cloud, and writes down what they are told, in order.
struct Witness : Component, SaveListener, ProgressMirror {
  template <class Value>
  void Note(std::string_view what, const Value& value) {
    heard += fmt::format("{}{}({})", heard.empty() ? "" : " ", what, value);
  }

  void OnMoneyChanged(PriceType, int amount) override { Note("floater", amount); }
  void OnStatNotice(int, int change) override { Note("toast", change); }
  void OnAlertChanged() override { Note("dots", ""); }
  void OnSideStoryBought(int storyNum) override { Note("card", storyNum); }
  void OnSaveReset() override { Note("reset", ""); }
  std::optional<ChatHistory> CurrentChatHistory() override { return history; }

  // The amount is read back from the manager and not taken from the argument, so the note shows
  // what the save holds when the mirror is called. A mirror told before the change would note the
  // old amount.
  void SaveTicket(int, Action, Action) override { Note("Ticket", DataManager::Ins()->GetTicketAmount()); }
  void SaveGem(int, Action, Action) override { Note("Gem", DataManager::Ins()->GetGemAmount()); }
  void SaveItem(int id, int, int) override { Note("Item", id); }
  void SaveItemReward(int id) override { Note("ItemReward", id); }
  void SaveStat(int id, int, int) override { Note("Stat", id); }
  void SaveIncreaseStat(int id, int) override { Note("IncreaseStat", id); }
  // Clearing leaves the same word as saving, so a note of Stat(0) does not tell which of the two
  // calls was made.
  void ClearStat(int id) override { Note("Stat", id); }
  void ClearIncreaseStat(int id) override { Note("IncreaseStat", id); }
  void SaveStoryRun() override { Note("StoryRun", 0); }
  void SaveEnd(int id) override { Note("End", id); }
  void SaveEvent(int id) override { Note("Event", id); }
  void SaveSideStoryBuy(int id) override { Note("SideStoryBuy", id); }
  void SaveSideStoryEnd(int id) override { Note("SideStoryEnd", id); }
  void SaveGallery(int id) override { Note("Gallery", id); }
  void SaveInformationReward(int id) override { Note("InformationReward", id); }
  void SaveCharacterState(int id) override { Note("CharacterState", id); }
  void SaveStoreProduct(int id, int /*change*/) override { Note("StoreProduct", id); }
  void SaveAdState() override { Note("AdState", ""); }
  void SaveRewardedAdCnt() override { Note("RewardedAdCnt", ""); }
  void SaveRewardedAdEarnCnt() override { Note("RewardedAdEarnCnt", ""); }
  void SaveInterstitialAdCnt() override { Note("InterstitialAdCnt", ""); }
  void SaveLogEventChapter() override { Note("LogEventChapter", ""); }
  void SaveInformation(int id, bool) override { Note("Information", id); }
  void SaveIsUseItem(const std::string& key) override { Note("IsUseItem", key); }
  void LogEvent(const std::string& name) override { Note("log", name); }

  std::string heard;
  // Handed to the manager as the chat on screen; it stays empty, for no chat, until a test sets
  // it.
  std::optional<ChatHistory> history;
};

class SaveStore : public test::DataTest {
 protected:
  SaveStore() { Boot(); }

  void Boot() {
    // These rows have to be there before the record is made: the first ticket amount, 30, comes
    // from them.
    Fill(Table::SettingValue(), {{0, "USER_TICKET_DEFAULT_AMOUNT", 30},
                                 {1, "USER_COIN_DEFAULT_AMOUNT", 5},
                                 {2, "INTERSTITIAL_AD_COOL_SEC_TIME_MAX", 0, 60}});
    // Item 0 stops at three pieces and adds 3 per piece to stat 0. Item 1 has a limit of nine in
    // its row, yet a test below finds it held once at most.
    Fill(Table::Item(), {{.num = 0, .itemSubType = 2, .maxItemCnt = 3, .buffType = 0, .buffValue = 3},
                         {.num = 1, .itemType = ItemType{2}, .maxItemCnt = 9, .buffValue = 50},
                         {.num = 2, .itemSubType = 1, .maxItemCnt = INT_MAX, .showType = ShowType::Invisible}});
    Fill(Table::Stat(), {{.num = 0, .value = 10, .statType = 1}, {.num = 1}});
    // Row 1000 gets no flag in the record: the restart test finds two flags stored for these three
    // rows.
    Fill(Table::End(), {{0}, {1}, {1000}});
    Fill(Table::Events(), {{0}, {1}});
    Fill(Table::Gallery(), {{0, 3}, {1, 9}});
    Fill(Table::Information(), {{.num = 0, .Character = 2}});
    Fill(Table::Character(), {{0, 0}, {1, 2}});
    Fill(Table::SideSetting(), {{0}});
    Fill(Table::StoreProduct(), {{0}});
    Settings().Init();
    witness = Scene::Root().Add<Witness>();
    Save().AddListener(witness);
    Save().SetMirror(witness);
    Save().InitUserData();
  }

  // Boot lays down a fresh record first, so a changed value that a test still finds after the load
  // must have come from storage.
  void Reboot() {
    RestartGame();
    Boot();
    Save().LoadGameDataFromAutoSavedGameData();
  }

  std::string Heard() { return std::exchange(witness->heard, ""); }

  Ref<Witness> witness;
};

TEST_F(SaveStore, CurrenciesStayWithinBoundsAndOnlyRealChangesAreTold) {
  // A change of zero is not told, and an Adjust call sets the value silently; here it leaves room
  // for one more gem.
  Save().SetTicketAmount(0);
  Save().AdjustGemAmount(INT_MAX - 1);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(Save().IsEnoughMoney(PriceType::Ticket, 30));
  EXPECT_FALSE(Save().IsEnoughMoney(PriceType::Ticket, 31));

  // The floater gets the change asked for, the amount gets the bounded one: 30 - 50 stops at 0,
  // and INT_MAX - 1 plus 7 stops at INT_MAX instead of overflowing.
  Save().SetTicketAmount(-50);
  Save().SetGemAmount(7);
  EXPECT_EQ(Heard(), "floater(-50) Ticket(0) floater(7) Gem(2147483647)");
}

TEST_F(SaveStore, ItemsAreCappedAndAlertOnTheirFirstGain) {
  Save().SetItemCnt(Table::Item()[0], 2);
  EXPECT_EQ(Heard(), "log(Item_get_0) dots() Item(0)");
  EXPECT_TRUE(Save().GetAlert(AlertType::item));

  // The dot is put out by hand, which is the one dots() heard. The next gain must not light it
  // again, as the item is already held, and its 2 + 2 pieces are cut to 3.
  Save().SetAlert(AlertType::item, false);
  Save().SetItemCnt(Table::Item()[0], 2);
  EXPECT_EQ(Heard(), "dots() log(Item_get_0) Item(0)");
  EXPECT_EQ(Save().GetItemCnt(0), 3);

  // The second change finds the item already held and is neither logged nor mirrored; the loss at
  // the end is mirrored but not logged.
  for (int change : {1, 1, -1}) Save().SetItemCnt(Table::Item()[1], change);
  EXPECT_EQ(Heard(), "log(Item_get_1) Item(1) Item(1)") << "held once at most";
  EXPECT_EQ(Save().GetItemCnt(1), 0);

  for (int change : {INT_MAX, INT_MAX}) Save().SetItemCnt(Table::Item()[2], change);
  EXPECT_EQ(Save().GetItemCnt(2), INT_MAX);
  EXPECT_FALSE(Save().GetAlert(AlertType::memory)) << "an invisible item raises no dot";
}

TEST_F(SaveStore, AStatAddsUpItsSourcesAndOnlyStoryStatsReset) {
  Save().SetStat(0, 5, true);
  Save().SetStat(1, 4, false);
  Save().SetIncreaseStat(0, 2);
  EXPECT_EQ(Heard(), "toast(5) Stat(0) Stat(1) IncreaseStat(0)");
  Save().AdjustItemCnt(0, 2);
  Save().AdjustItemCnt(1, 1);
  // 10 from the row, 5 set, 2 as increase and two of item 0 at 3 each make 23; the 50 of item 1 is
  // not counted.
  EXPECT_EQ(Save().GetStatValue(0), 23);

  Save().SetStat(0, INT_MAX, false);
  EXPECT_EQ(Save().GetStatValue(0), INT_MAX);

  Heard();
  // Stat 0 has statType 1 and loses what was added to it, which leaves 10 + 6 = 16 with the items;
  // stat 1 keeps its 4. Only the call with true is mirrored.
  Save().ResetStat(true);
  Save().ResetIncreaseStat(false);
  EXPECT_EQ(Heard(), "Stat(0)");
  EXPECT_EQ(Save().GetStatValue(0), 16);
  EXPECT_EQ(Save().GetStatValue(1), 4);
}

TEST_F(SaveStore, EachFlagIsToldExactlyWhenItsRuleSays) {
  DataManager& s = Save();
  // The steps share one save, so their order matters: opening picture 0 a second time is silent
  // because the first step has opened it. Taking back ending 1 or side story 0 is silent too, as
  // those flags are permanent.
  const std::pair<Action, const char*> steps[] = {
      {[&] { s.SetGalleryState(0, true, true, false); }, "dots()"},
      {[&] { s.SetGalleryState(0, true, true, true); }, ""},
      {[&] { s.SetGalleryState(1, true, true, true); }, "Gallery(1)"},
      {[&] { s.SetGalleryState(1, false, true, true); }, ""},
      {[&] { s.SetGalleryHintState(1, true, true); }, "Gallery(1)"},
      {[&] { s.SetEvent(1, true, true); }, "Event(1)"},
      {[&] { s.ResetEventLog(true); }, "Event(1)"},
      {[&] { s.SetEndData(0, false, true); }, ""},
      {[&] { s.SetEndData(1, true, true); }, "End(1)"},
      {[&] { s.SetEndData(1, false, false); }, ""},
      {[&] { s.SetBuySideStory(0, true); }, "card(0) SideStoryBuy(0)"},
      {[&] { s.SetBuySideStory(0, false); }, ""},
      {[&] { s.SetBuySideStory(1, true); }, ""},
      {[&] { s.SetEndSideStory(0, true, true); }, "SideStoryEnd(0)"},
      {[&] { s.SetCharacterInformation(0, true, true, true); }, "dots() Information(0)"},
      {[&] { s.SetCharacterState(0, true, true, true); }, "CharacterState(0)"},
      {[&] { s.SetCharacterState(1, true, true, false); }, "dots()"},
      {[&] { s.SetStoreProductBuyCnt(0, 1); }, "StoreProduct(0)"},
      {[&] { s.SetUseItemData(100020, 1, true); }, "IsUseItem(100020_1)"},
      {[&] { s.SetUseItemData(100020, 1, true); }, ""},
      {[&] { s.SetAdState(true, true); }, "AdState()"},
  };
  for (int step = 0; const auto& [act, heard] : steps) {
    act();
    EXPECT_EQ(Heard(), heard) << "step " << step++;
  }
  EXPECT_TRUE(s.GetEndData(1) && s.IsBuySideStory(0)) << "neither can be taken back";
  EXPECT_FALSE(s.GetEndData(0));
  EXPECT_TRUE(s.GetAlert(AlertType::gallery4) && s.GetAlert(AlertType::profile3) && s.GetAlert(AlertType::profile6));
}

// Its value is kept for a table that has the row, as a side story's, of which nobody is told.
TEST_F(SaveStore, AnIndexBeyondTheTableLeavesTheRecordAlone) {
  const UserData before = Save().userData;
  Save().SetEvent(100010, true, false);
  Save().AdjustStat(-1, 5);
  Save().SetBuySideStory(1, true);
  Save().SetEndSideStory(1, true, true);
  EXPECT_TRUE(Save().GetEvent(100010));
  EXPECT_TRUE(Save().IsBuySideStory(1) && Save().IsEndSideStory(1));
  EXPECT_EQ(Save().userData, before);
  EXPECT_EQ(Heard(), "");
  EXPECT_TRUE(log.Contains("Stat_-1"));
}

TEST_F(SaveStore, AFailingScreenCostsNeitherTheChangeNorItsMirror) {
  struct Broken : Component, SaveListener {
    void OnStatNotice(int, int) override { throw std::runtime_error("broken toast"); }
  };
  // This listener throws on the toast. The error ends up in the log, while the stat is kept and
  // the mirror is still told.
  Save().AddListener(Ref<Broken>(Scene::Root().Add<Broken>()));
  Save().SetStat(1, 2, true);
  ExpectError("broken toast");
  EXPECT_EQ(Save().GetStat(1), 2);
  EXPECT_EQ(Heard(), "toast(2) Stat(1)");
}

TEST_F(SaveStore, TheWholeRecordSurvivesARestart) {
  Save().SetId(300040);
  Save().SetTicketAmount(4);
  Save().SetItemCnt(Table::Item()[0], 2);
  Save().SetStat(1, -3, false);
  Save().SetEndData(1, true, false);
  Save().SetGalleryState(1, true, false, false);
  Save().SetCharacterInformation(0, true, false, false);
  Save().SetRewardedAdCnt(false);
  Save().SetBackGroundImg("pier");
  Save().userData.tutorialId = 7;
  // The attendance time lies outside userData, so comparing the records does not cover it.
  const DateTime attended = Save().lastAttendanceTime = DateTime::FromLocal(2030, 1, 2);
  Save().SaveGameDataToAutoSavedGameData();
  const UserData before = Save().userData;

  Reboot();
  // Saving once more before the comparison catches an auto-save that overwrites loaded values
  // while no chat is on screen.
  Save().SaveGameDataToAutoSavedGameData();
  EXPECT_EQ(Save().userData.ToJson(), before.ToJson());
  EXPECT_EQ(Save().lastAttendanceTime, attended);
  EXPECT_EQ(Save().BackGroundImg(), "pier") << "an auto-save before the chat has shown must not reset it";

  const auto json = nlohmann::ordered_json::parse(before.ToJson());
  // A field added to the record or dropped from it changes this number.
  EXPECT_EQ(json.size(), 27u);
  EXPECT_EQ(json["end"].dump(), "[false,true]");
  EXPECT_EQ(SaveFile::Open("CollectableItemData").GetInt("ItemData_0"), 2);
}

TEST_F(SaveStore, ASideStoryLeavesTheMainStoryAlone) {
  Save().SetId(200030);
  Save().SetSkipBgmStr("main");
  witness->history = {{200020}};
  Save().TryToSaveUserGameData();

  // From here on the row, the music and the chat belong to the side story. InitUserData in the
  // middle of it must not touch the main story, whose row 200030 is expected after the restart.
  Save().isSideStory = true;
  Save().SetId(20000010);
  EXPECT_EQ(Save().Chapter(), 2);
  Save().ResetVnSkipData();
  Save().SetSkipBgmStr("side");
  witness->history = {{20000010}};
  Save().InitUserData();
  Save().TryToSaveUserGameData();

  Reboot();
  EXPECT_EQ(Save().Id(), 200030);
  EXPECT_EQ(Save().SkipBgmStr(), "main");
  EXPECT_EQ(Save().LoadChatData(), ChatHistory{{200020}});
  Save().ResetVnSkipData();
  // The fallback would come back if nothing were stored under this key, so the line also proves
  // that the key exists.
  EXPECT_EQ(Preferences().GetString("sideskipBgmStr", "absent"), "");
}

TEST_F(SaveStore, TheHistoryIsRestoredUpToTheCurrentRow) {
  const SavedChatData a{300010, 80.5f}, b{300020}, name{300030, 100, true}, c{300030};
  Save().SaveChatData({a, b, name, c});
  // At row 300030 both entries of that row fall away from the end. Row 300020 stands in the middle
  // and cuts nothing. Row 400010 belongs to another chapter, so nothing is restored.
  for (const auto& [row, restored] :
       {std::pair<int, ChatHistory>{300030, {a, b}}, {300020, {a, b, name, c}}, {400010, {}}}) {
    Save().SetId(row);
    EXPECT_EQ(Save().LoadChatData(), restored) << row;
  }

  Fill(Table::ChatData(), {{.num = 300010, .type = NodeType::Image}, {.num = 300030, .type = NodeType::NormalDialog}});
  // One entry of four is left: a is an image, b has no row in the table, and name shares c's row
  // but carries the extra flag.
  EXPECT_EQ(DataManager::CalcVnLogData({a, b, name, c}), ChatHistory{c});

  Save().SetId(0);
  Reboot();
  EXPECT_EQ(Save().Id(), 300030) << "a lost row is recovered from the history";
}

TEST_F(SaveStore, TheResetKeepsOnlyTheLanguageAndSendsNothing) {
  Save().FirstInitUserData();
  const UserData fresh = Save().userData;
  Save().SetLanguageSetting(Languages::PRT);
  Save().SetSignInType(SignType::Guest);
  Save().SetIsFirstLogin(false);
  Save().SetId(500010);
  Save().SetGemAmount(100);
  Save().SetEndData(0, true, true);
  Save().SetBuySideStory(0, true);
  Save().SetUseItemData(500010, 0, true);
  Save().SaveChatData({{100020}});
  Heard();

  Save().DeleteAllData();
  // No mirror call is among the notes, although tickets, endings and the like are mirrored when
  // they change one by one.
  EXPECT_EQ(Heard(), "reset() dots()");
  Reboot();
  EXPECT_EQ(Save().userData.ToJson(), fresh.ToJson());
  EXPECT_EQ(Save().LanguageSetting(), Languages::PRT);
  EXPECT_EQ(Save().SignInType(), SignType::FirstConnect);
  EXPECT_TRUE(Save().IsFirstLogin());
  EXPECT_FALSE(Save().GetUseItemData(500010, 0));
  EXPECT_TRUE(Save().LoadChatData().empty());
}

TEST_F(SaveStore, BackupsGoBackThreeGenerationsAndNeverLoseTheLiveSave) {
  for (int gems : {1, 2, 3, 4}) {
    Save().AdjustGemAmount(gems);
    Save().Backup();
  }
  Save().AdjustGemAmount(99);
  // Four backups were made but three are kept, so the one with 1 gem is gone. Each restore uses up
  // the newest: 99 gives way to 4, then 3, then 2. The next try fails and leaves the 2 in place.
  for (int gems : {4, 3, 2}) {
    EXPECT_TRUE(Save().ReStoreByBackup());
    EXPECT_EQ(Save().GetGemAmount(), gems);
  }
  EXPECT_FALSE(Save().ReStoreByBackup());
  EXPECT_EQ(Save().GetGemAmount(), 2);
}

TEST_F(SaveStore, CoolDownsAndPutOffNoticesRunOut) {
  EXPECT_FALSE(Save().IsSkipForCoolTime());
  Save().SetLastInterstitialAdDisplayedTime();
  Save().SetCheckStopNotice(NoticeType::AD);
  EXPECT_TRUE(Save().GetCheckStopNotice(NoticeType::AD));
  EXPECT_FALSE(Save().GetCheckStopNotice(NoticeType::NOTICE));

  // Read slightly after the ad time was stored, so the checks at 58 and 61 seconds leave some room
  // around the limit of 60.
  const double start = Time::UnixNow();
  Time::SetUnixNow(start + 58);
  EXPECT_TRUE(Save().IsSkipForCoolTime());
  Time::SetUnixNow(start + 61);
  EXPECT_FALSE(Save().IsSkipForCoolTime());
  Time::SetUnixNow(start + 2 * DateTime::kDay);
  EXPECT_FALSE(Save().GetCheckStopNotice(NoticeType::AD));
}

}  // namespace
