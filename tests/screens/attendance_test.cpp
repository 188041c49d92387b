#include "screens/mail/attendance_desc_panel.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

class DailyAttendance : public EconomyTest {
 protected:
  static constexpr int kEverydayTickets = 5;

  static AttendancePanel& Window() { return *Hub().attendancePanel; }

  // Whatever the real date is, no event runs until a test starts one.
  void SetUp() override {
    StartInLobby();
    for (const int event : {1, 2}) Edit(Table::Attendance(), event, [](Attendance& row) { row.startDay = "soon"; });
    Window().CheckAttendance();
  }

  static void StartEvent(double daysAgo) {
    Edit(Table::Attendance(), 1, [=](Attendance& row) {
      row.startDay = TimeManager::Ins()->ServerTime().AddSeconds(-daysAgo * DateTime::kDay).ToString();
      row.endDay = TimeManager::Ins()->ServerTime().AddDays(1).ToString();
    });
    Window().CheckAttendance();
  }

  static void BeginNewDay() {
    Save().lastAttendanceTime = TimeManager::Ins()->ServerTime().AddDays(-1);
    WaitUntil("the attendance window", [] { return Window().IsActive(); });
  }

  void ExpectClaimed() {
    Wait(2.5f);
    EXPECT_FALSE(Window().IsActive());
    EXPECT_EQ(Stored("userData/lastAttendanceTime"), Save().lastAttendanceTime.ToString());
  }
};

TEST_F(DailyAttendance, PaysOnceADayAndOnlyOnline) {
  BeginNewDay();
  SetOnline(false);
  for (const char* button : {"ClaimDouble", "Claim"}) {
    Tap(button);
    DismissOfflinePopup();
  }
  SetOnline(true);
  ExpectBalance(kTickets, kGems);

  DoubleTap("Claim");
  ExpectClaimed();
  ExpectBalance(kTickets + kEverydayTickets, kGems);
  EXPECT_EQ(Save().userData.attendanceCnt, 1);

  Launch();
  Wait(2.5f);
  EXPECT_FALSE(Window().IsActive());
}

TEST_F(DailyAttendance, DoublesOnlyForAWholeVideo) {
  const auto ads = PluginManager::Ins()->adSdk.As<services::LocalAdSdk>();
  BeginNewDay();
  ads->failsDisplays = true;
  Tap("ClaimDouble");
  Wait(1);
  ads->failsDisplays = false;
  Tap("ClaimDouble");
  Wait(1);
  Tap("Close");
  Wait(1);
  ExpectBalance(kTickets, kGems);
  EXPECT_TRUE(Window().getRewardBtn->Interactable());

  Tap("ClaimDouble");
  WatchVideoToItsEnd();
  ExpectClaimed();
  ExpectBalance(kTickets + 2 * kEverydayTickets, kGems);
}

TEST_F(DailyAttendance, WithoutAdsTheDoubleRewardIsTheOnlyOne) {
  PluginManager::Ins()->DoPurchaseRemoveAd();
  StartEvent(0.5);
  BeginNewDay();
  EXPECT_FALSE(Window().getRewardBtn->IsActive());
  EXPECT_EQ(Window().adRewardBtn->Object().LocalPosition().x, 0);
  Tap("ClaimDouble");
  ExpectClaimed();
  ExpectBalance(kTickets, kGems + 40);
}

TEST_F(DailyAttendance, AnEventPaysByItsDayAndShowsItsCalendar) {
  for (const auto& [daysAgo, type, count] : {std::tuple{-0.5, PriceType::Ticket, kEverydayTickets},
                                             {9.1, PriceType::Gem, 20},
                                             {6.9, PriceType::Gem, 30},
                                             {3.1, PriceType::Ticket, 8}}) {
    StartEvent(daysAgo);
    EXPECT_EQ(std::pair(Window().rewardType, Window().rewardCnt), std::pair(type, count)) << daysAgo;
  }
  BeginNewDay();
  for (int opening = 0; opening < 2; ++opening) {
    Tap("Calendar");
    std::string ticks;
    for (const auto& day : Window().Object().GetAllInChildren<AttendanceItem>())
      ticks += day->completeImage->IsActive() ? "x" : ".";
    EXPECT_EQ(ticks, "xxxx...");
    opening == 0 ? Tap("Close") : Back();
    Wait(0.4f);
    EXPECT_FALSE(FrontPopup() || FindVisible("AttendanceCalendar"));
  }
  Tap("Claim");
  ExpectBalance(kTickets + 8, kGems);
}

}  // namespace
}  // namespace test
