// A player in the lobby of chapter 2, whose balances are checked on the device and in the cloud record alike.
#pragma once

#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/tables/table.h"
#include "framework/hub_screens.h"
#include "online/ads/plugin_manager.h"
#include "online/connectivity/network_manager.h"
#include "services/ads/local_ad_sdk.h"
#include "tests/online/online_game_test.h"

namespace test {

// Base for tests that earn or spend. They call StartInLobby first, since it sets up the player on
// whom the other helpers act.
class EconomyTest : public OnlineGameTest {
 protected:
  static constexpr int kTickets = 30, kGems = 100;  // of a new player

  static qirn::ui::GameUIComponent& Hub() { return *qirn::ui::GameUIComponent::Ins(); }

  // The tutorial has been taken and today's attendance claimed.
  void StartInLobby() {
    StartToTitle();
    Save().SetId(200010);
    Save().userData.tutorialId = Define::TUTORIAL_CNT;
    Save().lastAttendanceTime = TimeManager::Ins()->ServerTime();
    // Comes after the changes above so that the auto-saved data includes them, and before Boot
    // takes the game on to the lobby.
    Save().SaveGameDataToAutoSavedGameData();
    Boot();
    GoToLobby();
  }

  // The save's setters take a change and not a total, so the difference is passed: going from 30
  // tickets to 7 passes -23.
  static void SetBalance(int tickets, int gems) {
    Save().SetTicketAmount(tickets - Save().GetTicketAmount());
    Save().SetGemAmount(gems - Save().GetGemAmount());
  }

  using Caller = std::source_location;
  void ExpectStored(const std::string& field, int local, int expected, Caller caller) {
    // Adds the calling test's line and the field's name to a failure, which would otherwise point
    // only into this helper.
    const testing::ScopedTrace trace(caller.file_name(), static_cast<int>(caller.line()), field);
    EXPECT_EQ(local, expected);
    const Json stored = Stored("userData/" + field);
    // A field that has never been written is missing from the record and counts as 0.
    EXPECT_EQ(stored.is_null() ? Json(0) : stored, expected);
  }
  // A default argument is evaluated where the call stands, so the caller is the test's own line.
  // It has to be handed on, or ExpectStored would be given this one.
  void ExpectBalance(int tickets, int gems, Caller caller = Caller::current()) {
    ExpectStored("ticket", Save().GetTicketAmount(), tickets, caller);
    ExpectStored("gem", Save().GetGemAmount(), gems, caller);
  }
  void ExpectHeld(int item, int count, Caller caller = Caller::current()) {
    ExpectStored(fmt::format("item/{}", item), Save().GetItemCnt(item), count, caller);
  }
  void ExpectBought(int product, int count, Caller caller = Caller::current()) {
    ExpectStored(fmt::format("storeProductBuyCnt/{}", product), Save().GetStoreProductBuyCnt(product), count, caller);
  }

  void SetOnline(bool online) {
    if (online) {
      game.Backend().Start();
    } else {
      // Comes before the stop, while the backend can still answer what is under way.
      Settle();
      game.Backend().Stop();
    }
    // The game notices the change in its own time. Tapping sooner would test the old state.
    WaitUntil("the connection", [=] { return NetworkManager::Ins()->isConnect == online; });
  }

  // Waits for a popup with that text, and closes it with the back key.
  static void Dismiss(const std::string& text) {
    WaitForText(text, 3);
    Back();
    Wait(0.4f);
  }
  static void DismissOfflinePopup() { Dismiss(BaseDBLang(base_texts::kNoConnection)); }
  static void DismissPopups() {
    Wait(0.4f);
    // The condition itself does the work: each time it finds a popup it closes one and asks to be
    // called again, until none is left.
    WaitUntil("the last popup", [] {
      if (!FrontPopup()) return true;
      Back();
      Wait(0.4f);
      return false;
    });
  }

  static void WatchVideoToItsEnd() {
    // One second longer than the video, so that closing it counts as having watched it all.
    Wait(services::LocalAdSdk::kSpotSeconds + 1);
    Tap("Close");
    Wait(0.5f);
  }

  // Two taps in one frame.
  static void DoubleTap(std::string_view name) {
    WaitUntil(name, [=] { return FindVisible(name) && CanTap(*FindVisible(name)); });
    // The button may still be moving when it can first be tapped, so its place is read only after
    // this wait.
    Wait(0.4f);
    const Rect rect = FindVisible(name)->ScreenRect();
    const Vec2 point = Engine::Current().CanvasToPixels()((rect.min + rect.max) / 2);
    // No frame is stepped between the taps, so the game receives both before it can draw a
    // disabled or closed button.
    for (int tap = 0; tap < 2; ++tap) {
      Engine::Current().Inject({.type = InputEvent::Type::PointerDown, .pixel = point});
      Engine::Current().Inject({.type = InputEvent::Type::PointerUp, .pixel = point});
    }
    StepFrames(2);
  }

  // Changes a row of a loaded table.
  template <class Row, class Change>
  static void Edit(RowTable<Row>& table, int key, Change change) {
    // The rows are copied, the table emptied and each row added again in the old order, so a
    // change is made before the table takes the row in. If no row has the key, the contents stay
    // as they were.
    std::vector<Row> rows(table.begin(), table.end());
    table.Clear();
    for (Row& row : rows) {
      if (row.NUM() == key) change(row);
      table.Add(std::move(row));
    }
  }
};

}  // namespace test
