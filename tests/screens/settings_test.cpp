/*
 * Drives the settings window by taps and drags as a player would, then checks the save, the cloud
 * record and the screen. These tests start in the lobby, which the fixture's constructor reaches;
 * after a restart the title has to be awaited and the game booted before the lobby can be reached
 * again. MakeProgress and ExpectProgress bracket the cases that must lose nothing. The ending
 * tests use the script fixture instead and play a story of one row.
 */
#include <set>

#include "core/languages.h"
#include "engine/os/device.h"
#include "engine/os/time.h"
#include "framework/popups/popup_message.h"
#include "framework/transitions/transition_component.h"
#include "tests/screens/economy_test.h"
#include "tests/support/game/script_test.h"

namespace test {
namespace {

constexpr int kFreeSideStory = 0, kBun = 10;

class SettingsWindow : public EconomyTest {
 protected:
  SettingsWindow() { StartInLobby(); }

  static void Open() {
    Tap("Settings");
    Wait(0.4f);
  }
  // Starts at the middle of the track whatever the present value is, and lets go at the given
  // share of its width: 0.3 on a track from x = 100 to 300 is x = 160. The tests also pass -0.1
  // and 1.05, and expect the readings 0.0 and 5.0.
  static void Slide(const std::string& slider, float share) {
    const Rect track = FindVisible(slider + "/Track")->ScreenRect();
    const Vec2 middle = (track.min + track.max) / 2;
    Drag(middle, {Lerp(track.min.x, track.max.x, share), middle.y});
  }
  static std::string Reading(const std::string& slider) {
    return FindVisible(slider + "Row/Value")->Get<Text>()->GetText();
  }
  // Leaves the question about the change open, so each caller has to answer or refuse it.
  static void ChooseKorean() {
    Tap("Language");
    Tap("Option0");
    Wait(0.4f);
  }
  static void AwaitTitle() {
    WaitUntil("the title", [] { return CurrentScreen() == "title"; });
    WaitUntil("its fade", [] { return !qirn::util::TransitionComponent::Ins()->IsFadeRunning(); });
  }
  static void MakeProgress() {
    SetBalance(7, 55);
    Save().SetItemCnt(Table::Item()[kBun], 3);
  }
  // MakeProgress does not set the row 200010, so this holds only where the test has left the story
  // at its starting place.
  void ExpectProgress() {
    EXPECT_EQ(Save().Id(), 200010);
    ExpectBalance(7, 55);
    ExpectHeld(kBun, 3);
  }
};

TEST_F(SettingsWindow, EachOptionIsStoredAndShownAgainAfterARestart) {
  Open();
  EXPECT_TRUE(ShowsText("UserID : " + Cloud().user->uid));
  EXPECT_TRUE(ShowsText(fmt::format("v1.2.6 (87)({})", Save().tableVersion)));
  EXPECT_TRUE(FindVisible("Vibration/On"));
  Slide("Music", -0.1f);
  Slide("Effects", 0.3f);
  Slide("TextSpeed", 1.05f);
  // One tap turns off what was on above; only a stored value can still be off after the relaunch.
  Tap("Vibration");

  game.Quit();
  Launch();
  GoToLobby();
  Open();
  EXPECT_EQ(Save().BackgroundMusicVolume(), 0);
  EXPECT_EQ(Reading("Music"), "0.0");
  EXPECT_EQ(Reading("Effects"), "0.3");
  // The save counts this speed in steps twice as fine as the label: 10 is shown as 5.0.
  EXPECT_EQ(Save().ChatAppearingSpeed(), 10);
  EXPECT_EQ(Reading("TextSpeed"), "5.0");
  EXPECT_FALSE(FindVisible("Vibration/On"));
}

TEST_F(SettingsWindow, LeadsToTheCreditsTheSupportMailAndBothPages) {
  Open();
  Tap("Credits");
  WaitForText("The Thirteenth Bell", 1);
  Back();
  Wait(0.4f);
  for (const char* button : {"Contact", "TermsTab", "OpenTerms", "OpenPrivacy"}) Tap(button);
  using testing::HasSubstr;
  // Four taps but three pages: TermsTab only changes the tab, so it adds none. The order is
  // checked too.
  EXPECT_THAT(Device::OpenedUrls(),
              testing::ElementsAre(HasSubstr("mailto:"), HasSubstr("terms"), HasSubstr("privacy")));
}

TEST_F(SettingsWindow, ALanguageThatIsNotConfirmedChangesNothing) {
  Open();
  // The question can be refused by its second button or by the Back key, and both must leave the
  // same state.
  for (const Action& refuse : {Action([] { AnswerPopup(1); }), Action(Back)}) {
    ChooseKorean();
    refuse();
    Wait(0.4f);
    EXPECT_FALSE(FrontPopup());
    EXPECT_EQ(Save().LanguageSetting(), Languages::ENG);
    // Picking Option0 has moved the dropdown, so a refusal must also set it back to English, its
    // entry 1.
    EXPECT_EQ(Hub().settingUIComponent->languageDropdown->Value(), 1);
  }
}

TEST_F(SettingsWindow, ANewLanguageInMidStoryKeepsThePlaceTheHistoryAndTheBalances) {
  MakeProgress();
  Save().SetId(100010);
  PlayUntil("some messages",
            [] { return Hub().chatUIComponent && Hub().chatUIComponent->m_MainStorySaveChatDataList.size() > 5; });
  Wait(2);
  Open();
  const int row = Save().Id();
  ChooseKorean();
  AnswerPopup(0);
  AwaitTitle();
  Boot();
  GoToLobby();

  EXPECT_EQ(Save().Id(), row);
  // Asks for less than the six or more messages that were listed, so the newest ones may be absent
  // from the stored history.
  EXPECT_GE(Save().LoadChatData().size(), 4);
  ExpectBalance(7, 55);
  Open();
  EXPECT_TRUE(ShowsText("설정"));
  Tap("Close");
}

TEST_F(SettingsWindow, ALinkedAccountSignsOutUnaskedAndGetsItsProgressBack) {
  MakeProgress();
  Cloud().SaveAttendance();
  ProvidersAnswer("nara");
  Open();
  Tap("LinkAccount");
  Tap("LinkGoogle");
  Dismiss(Lang(texts::kAccountLinked));
  EXPECT_TRUE(ShowsText("Account Type : Google"));
  EXPECT_TRUE(ShowsText("UserID : " + Cloud().user->uid));
  EXPECT_FALSE(Hub().settingUIComponent->accountLinkBtn->Interactable());

  // No question is answered here, unlike a guest's sign-out below; the second tap must not start
  // another sign-out.
  DoubleTap("SignOut");
  AwaitTitle();
  // Shows that the local save is empty, so the progress found at the end can only have come from
  // the cloud.
  EXPECT_EQ(Save().GetItemCnt(kBun), 0);
  Tap("SignInGoogle");
  WaitForTitle();
  Boot();
  GoToLobby();
  ExpectProgress();
}

TEST_F(SettingsWindow, AResetOrAGuestsSignOutStartsANewPlayer) {
  for (const char* button : {"ResetAccount", "SignOut"}) {
    SCOPED_TRACE(button);
    MakeProgress();
    // Kept from before the deletion: its uid and sign-in are needed later to read the old record
    // and to compare with the new player.
    const Visitor before = Me();
    Open();
    Tap(button);
    AnswerPopup(1);
    ExpectBalance(7, 55);

    Tap(button);
    AnswerPopup(0);
    Back();
    AwaitTitle();
    EXPECT_TRUE(before.Read(before.Node()).is_null());
    Boot();
    EXPECT_EQ(Save().Chapter(), 1);
    EXPECT_NE(Cloud().user->uid, before.uid);
    ExpectBalance(kTickets, kGems);
    ExpectHeld(kBun, 0);
    GoToLobby();
    EXPECT_TRUE(Save().IsBuySideStory(kFreeSideStory));
  }
}

TEST_F(SettingsWindow, ASecondRequestToRestartJoinsTheFirst) {
  Open();
  // Asked for in every frame, a restart that began anew each time would never end.
  WaitUntil("the title", [] {
    if (CurrentScreen() == "title") return true;
    if (Hub().settingUIComponent->IsActiveInScene()) Hub().settingUIComponent->SetDoneAndReStart();
    return false;
  });
  Boot();
  GoToLobby();
  Wait(3);
  EXPECT_EQ(CurrentScreen(), "lobby");
}

TEST_F(SettingsWindow, ADeletionThatFailsWipesNothingAndTheGameGoesOn) {
  MakeProgress();
  const ChatHistory history = {{.id = 200020}, {.id = 200030}};
  Save().SaveChatData(history);
  int ticks = 0;
  Hub().SecondEvent.Add(&Hub(), [&] { ++ticks; });
  Open();
  for (const char* button : {"ResetAccount", "SignOut"}) {
    SCOPED_TRACE(button);
    Tap(button);
    Wait(0.4f);
    // The connection drops after the game last checked it.
    Settle();
    game.Backend().Stop();
    // Makes the game believe it is still connected, so it sends the deletion and meets the
    // failure, instead of refusing before it asks.
    NetworkManager::Ins()->isConnect = true;
    Tap(FrontPopup()->buttons[0]->Object());
    WaitForText(BaseDBLang(base_texts::kNoConnection));
    DismissOfflinePopup();
    SetOnline(true);

    ticks = 0;
    Wait(2.5f);
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(Save().LoadChatData(), history);
    ExpectProgress();
  }
  Tap("Close");
}

TEST_F(SettingsWindow, OfflineTheAccountButtonsOnlySaySo) {
  MakeProgress();
  Open();
  SetOnline(false);
  for (const std::string button : {"LinkAccount", "SignOut", "ResetAccount"}) {
    Tap(button);
    if (button == "ResetAccount") AnswerPopup(0);
    DismissOfflinePopup();
    EXPECT_FALSE(FrontPopup() || FindVisible("AccountLink")) << button;
  }
  SetOnline(true);
  ExpectProgress();
}

using EndingCredits = ScriptTest;

TEST_F(EndingCredits, RollBeforeTheFirstEndingOnly) {
  const ScriptRow ending{
      .num = 10, .type = NodeType::VnBlank, .next = {0}, .slots = {{Command::Show, Parameter::End, "0"}}};
  Play({ending});
  WaitUntil("the credits", [] { return Hub().endCreditUIComponent->IsActive(); });
  const double start = Time::Now();
  WaitUntil("the ending card", [] { return Hub().endUIComponent->IsActive(); });
  EXPECT_GT(Time::Now() - start, 10);
  EXPECT_FALSE(Hub().endCreditUIComponent->IsActive());
  Wait(3);
  GoToLobby();

  Play({ending});
  // The limit of 6 is shorter than the roll of more than 10 seconds measured above, so the wait
  // succeeds only if the credits are skipped.
  WaitUntil("the ending card", [] { return Hub().endUIComponent->IsActive(); }, 6);
}

TEST_F(EndingCredits, EveryTextFitsInEveryLanguage) {
  const ScriptRow ending{
      .num = 10, .type = NodeType::VnBlank, .next = {0}, .slots = {{Command::Show, Parameter::End, "0"}}};
  for (const Languages language : {Languages::KOR, Languages::ENG, Languages::PRT, Languages::IDN}) {
    SCOPED_TRACE(static_cast<int>(language));
    if (!game.IsRunning()) Launch();
    Save().SetLanguageSetting(language);
    Play({ending});
    // The roll comes before the first ending only, and moves: look at it all the way.
    std::set<std::string> faults;
    WaitUntil("the ending card", [&] {
      // Runs at each poll; the set keeps a fault that shows in many frames once.
      for (std::string& fault : TextFaults()) faults.insert(std::move(fault));
      return Hub().endUIComponent->IsActive();
    });
    Wait(1);
    for (std::string& fault : TextFaults()) faults.insert(std::move(fault));
    EXPECT_THAT(faults, testing::IsEmpty());
    Wait(3);
    GoToLobby();
  }
}

}  // namespace
}  // namespace test
