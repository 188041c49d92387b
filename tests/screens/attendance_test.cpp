/*
 * Checks which reward the attendance window offers at a given time, that a claim pays once and
 * only online, and how the table's events replace the ordinary reward. Tests move the game's clock
 * or rewrite an event's dates, have the window work out its reward again, then claim by tapping
 * and compare the balances. StartInLobby marks today as claimed, so the window opens only after
 * the last claim is set back a day or the clock passes midnight.
 */
#include "screens/mail/attendance_desc_panel.h"
#include "tests/screens/economy_test.h"

namespace test {
namespace {

class DailyAttendance : public EconomyTest {
 protected:
  // Paid on a day when no event is in force.
  static constexpr int kEverydayTickets = 5;

  static AttendancePanel& Window() { return *Hub().attendancePanel; }

  void SetUp() override { StartInLobby(); }

  // The reward that the window offers at that moment of the game's clock.
  static std::pair<PriceType, int> RewardAt(DateTime moment) {
    // The window works out its reward from the clock, so the time must be set before
    // CheckAttendance and the fields read after it. Nothing is claimed.
    TimeManager::Ins()->SetServerTime(moment);
    Window().CheckAttendance();
    return {Window().rewardType, Window().rewardCnt};
  }

  // Moves the event in row 1 so that it began this many days ago and ends tomorrow. Fractions
  // count, and a negative number starts it in the future: -0.5 means twelve hours from now.
  static void StartEvent(double daysAgo) {
    Edit(Table::Attendance(), 1, [=](Attendance& row) {
      row.startDay = TimeManager::Ins()->ServerTime().AddSeconds(-daysAgo * DateTime::kDay).ToString();
      row.endDay = TimeManager::Ins()->ServerTime().AddDays(1).ToString();
    });
    Window().CheckAttendance();
  }

  static void BeginNewDay() {
    // With the last claim a day back, the window opens by itself in the lobby, so the wait needs
    // no tap.
    Save().lastAttendanceTime = TimeManager::Ins()->ServerTime().AddDays(-1);
    WaitUntil("the attendance window", [] { return Window().IsActive(); });
  }

  void ExpectClaimed() {
    Wait(2.5f);
    EXPECT_FALSE(Window().IsActive());
    // The day must be stored in the cloud as well, or another start could pay it again.
    EXPECT_EQ(Stored("userData/lastAttendanceTime"), Save().lastAttendanceTime.ToString());
  }
};

TEST_F(DailyAttendance, PaysOnceADayAndOnlyOnline) {
  BeginNewDay();
  SetOnline(false);
  // Both ways to claim must be turned down while offline, and neither may pay or use up the day.
  for (const char* button : {"ClaimDouble", "Claim"}) {
    Tap(button);
    DismissOfflinePopup();
  }
  SetOnline(true);
  ExpectBalance(kTickets, kGems);

  // The second tap lands before the first can close the window, yet only 5 tickets may be added:
  // 30 becomes 35.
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
  // First the video cannot be shown, then one is closed after a second. Neither may pay, and the
  // plain claim must still be possible afterwards.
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
  // Half a day in, the event is on its first day, which pays 20 gems; doubled, that makes the 40
  // expected below.
  StartEvent(0.5);
  BeginNewDay();
  EXPECT_FALSE(Window().getRewardBtn->IsActive());
  // Left alone, the remaining button stands in the middle.
  EXPECT_EQ(Window().adRewardBtn->Object().LocalPosition().x, 0);
  Tap("ClaimDouble");
  ExpectClaimed();
  ExpectBalance(kTickets, kGems + 40);
}

TEST_F(DailyAttendance, AnEventPaysByItsDayAndShowsItsCalendar) {
  // The day counts from the event's start: 6.9 days ago is its seventh day, 3.1 days ago its
  // fourth. An event that has yet to begin leaves the ordinary tickets.
  for (const auto& [daysAgo, type, count] : {std::tuple{-0.5, PriceType::Ticket, kEverydayTickets},
                                             {9.1, PriceType::Gem, 20},
                                             {6.9, PriceType::Gem, 30},
                                             {3.1, PriceType::Ticket, 8}}) {
    StartEvent(daysAgo);
    EXPECT_EQ(std::pair(Window().rewardType, Window().rewardCnt), std::pair(type, count)) << daysAgo;
  }
  // The last round's event, begun 3.1 days ago, is still in force for the rest of the test.
  BeginNewDay();
  for (int opening = 0; opening < 2; ++opening) {
    Tap("Calendar");
    std::string ticks;
    for (const auto& day : Window().Object().GetAllInChildren<AttendanceItem>())
      ticks += day->completeImage->IsActive() ? "x" : ".";
    // Today is the fourth day and is ticked although it has not been claimed yet.
    EXPECT_EQ(ticks, "xxxx...");
    // The calendar is closed once by its button and once by the back key, and either must take it
    // away completely.
    opening == 0 ? Tap("Close") : Back();
    Wait(0.4f);
    EXPECT_FALSE(FrontPopup() || FindVisible("AttendanceCalendar"));
  }
  Tap("Claim");
  ExpectBalance(kTickets + 8, kGems);
}

// The table's own events, at their own dates. These are the only tests that choose a date.
TEST_F(DailyAttendance, TheTablesEventsRunFromTheirFirstSecondToTheirLast) {
  using Reward = std::pair<PriceType, int>;
  const Reward ordinary{PriceType::Ticket, kEverydayTickets};
  // Each event is tried at its first and last second, at a moment between, and just outside its
  // dates.
  const std::pair<DateTime, Reward> cases[]{
      {DateTime::FromLocal(2026, 12, 31, 23, 59, 59), ordinary},
      {DateTime::FromLocal(2027, 1, 1), {PriceType::Gem, 20}},
      {DateTime::FromLocal(2027, 1, 5, 12), {PriceType::Gem, 15}},
      {DateTime::FromLocal(2027, 1, 7, 23, 59, 59), {PriceType::Gem, 30}},
      {DateTime::FromLocal(2027, 1, 8), ordinary},
      {DateTime::FromLocal(2027, 9, 12, 23, 59, 59), ordinary},
      {DateTime::FromLocal(2027, 9, 13), {PriceType::Ticket, 6}},
      {DateTime::FromLocal(2027, 9, 15, 12), {PriceType::Ticket, 8}},
      {DateTime::FromLocal(2027, 9, 19, 23, 59, 59), {PriceType::Ticket, 13}},
      {DateTime::FromLocal(2027, 9, 20), ordinary},
  };
  for (const auto& [moment, reward] : cases) EXPECT_EQ(RewardAt(moment), reward) << moment.ToLocalString();
}

TEST_F(DailyAttendance, OfTwoEventsAtOnceTheFirstPaysAndAnUnreadableDateIsNeverInForce) {
  // Row 2 now overlaps row 1 from January 5. On the 7th row 1 pays for its seventh day; on the 8th
  // it is over, and row 2 pays for its own fourth day.
  Edit(Table::Attendance(), 2, [](Attendance& row) { row.startDay = "2027-01-05 00:00:00"; });
  EXPECT_EQ(RewardAt(DateTime::FromLocal(2027, 1, 7, 12)), std::pair(PriceType::Gem, 30));
  EXPECT_EQ(RewardAt(DateTime::FromLocal(2027, 1, 8, 12)), std::pair(PriceType::Gem, 15));

  // Row 2 begins on January 5, so on the 3rd nothing stands in for row 1 once its start cannot be
  // read. February 30 does not exist, yet it has the form of a date.
  for (const char* unreadable : {"the first of January", "2027-02-30", "2027-01-01 24:00", ""}) {
    Edit(Table::Attendance(), 1, [&](Attendance& row) { row.startDay = unreadable; });
    EXPECT_EQ(RewardAt(DateTime::FromLocal(2027, 1, 3, 12)), std::pair(PriceType::Ticket, kEverydayTickets))
        << unreadable;
  }
}

// The day's reward is offered again once the game's clock passes midnight, without a restart.
TEST_F(DailyAttendance, IsOfferedAgainAtMidnight) {
  const DateTime now = TimeManager::Ins()->ServerTime();
  Save().lastAttendanceTime = now;
  // Three seconds before midnight: after two of them it is still the claimed day and the window
  // must stay closed, then it must open within the next three.
  TimeManager::Ins()->SetServerTime(now.Date().AddDays(1).AddSeconds(-3));
  Wait(2);
  EXPECT_FALSE(Window().IsActive());
  WaitUntil("the attendance window", [] { return Window().IsActive(); }, 3);
  Tap("Claim");
  ExpectClaimed();
  ExpectBalance(kTickets + kEverydayTickets, kGems);
}

}  // namespace
}  // namespace test
