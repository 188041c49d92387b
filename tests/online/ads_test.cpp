#include <cmath>

#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/os/time.h"
#include "engine/storage/files.h"
#include "online/ads/banner_ad_rect.h"
#include "online/ads/plugin_manager.h"
#include "online/ads/second_network/admob_adapter.h"
#include "server/data_folder.h"
#include "services/ads/local_ad_sdk.h"
#include "services/ads/local_offerwall_sdk.h"
#include "tests/screens/lobby_game_test.h"

namespace test {
namespace {

using services::AdFormat;
using testing::ElementsAre;

class Ads : public LobbyGameTest {
 protected:
  static ApplovinAdapter& Adapter() { return *PluginManager::Ins()->applovinAdapter; }
  static services::LocalAdSdk& Sdk() { return *PluginManager::Ins()->adSdk.As<services::LocalAdSdk>(); }
  static services::LocalOfferwallSdk& Offerwall() {
    return *PluginManager::Ins()->offerwallSdk.As<services::LocalOfferwallSdk>();
  }

  // The answer is appended whenever it comes, perhaps after this method has returned, so a test
  // reads the outcomes in the order of its requests.
  void AskForVideo() {
    Adapter().ShowAd([this] { outcomes.push_back("reward"); }, [this] { outcomes.push_back("none"); });
    StepFrames(3);
  }
  void WatchVideo() {
    AskForVideo();
    // Waits just past the spot's length, because a video left before its end answers "none"
    // instead of "reward".
    Wait(services::LocalAdSdk::kSpotSeconds + 0.1f);
    Tap("Close");
    StepFrames(3);
  }

  std::vector<std::string> outcomes;
};

struct Listener : Tracked, qirn::plugin::ITapjoyListener {
  void OnTapjoyConnectFailed() override { told.push_back("not connected"); }
  void OnTapjoyOfferwallRequestFailed(const std::string&) override { told.push_back("failed"); }
  void OnTapjoyOfferwallDismiss() override { told.push_back("dismissed"); }
  void Open() { PluginManager::Ins()->tapjoyAdapter->ShowOfferwall(this); }

  std::vector<std::string> told;
};

TEST_F(Ads, EveryRequestForAVideoGetsExactlyOneAnswer) {
  OpenLobby();
  WatchVideo();

  AskForVideo();
  Back();
  EXPECT_FALSE(FindVisible("RewardedAd") || FrontPopup());
  StepFrames(3);

  // With both switches on, the first request cannot display a video and the second cannot get a
  // new one loaded; both must still answer "none". Together with the watched and the abandoned
  // video that makes four answers, yet the stored watch count is 1.
  Sdk().failsDisplays = Sdk().failsLoads = true;
  AskForVideo();
  AskForVideo();
  WaitForText(BaseDBLang(base_texts::kAdNotReady), 1);
  EXPECT_THAT(outcomes, ElementsAre("reward", "none", "none", "none"));
  EXPECT_EQ(Stored("userData/rewardedAdWatchCnt"), 1);
}

TEST_F(Ads, EveryFifthAndTenthVideoIsLoggedButNoneWithoutAds) {
  OpenLobby();
  // The count goes from 3 to 5 over two videos, then from 9 to 10. Three plays are logged, with
  // the five-time event at 5 and again at 10, and the ten-time event at 10. The fourth video comes
  // after ads are removed: it is still earned but adds no play.
  Save().userData.rewardedAdWatchCnt = 3;
  WatchVideo();
  WatchVideo();
  Save().userData.rewardedAdWatchCnt = 9;
  WatchVideo();
  Save().SetAdState(true, false);
  WatchVideo();
  Settle();

  const std::string events = ReadFile(game.BackendFolder() / backend::kAnalyticsFile).value();
  for (const auto& [name, expected] : {std::pair{"ad_rewardad_earn", 4},
                                       {"ad_rewardad_play", 3},
                                       {"ad_rewardad_5time_play", 2},
                                       {"ad_rewardad_10time_play", 1}}) {
    int count = 0;
    for (size_t at = 0; (at = events.find(name, at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, expected) << name;
  }
}

TEST_F(Ads, FailedLoadsAreRetriedEverMoreSlowlyUntilOneSucceeds) {
  OpenLobby();
  const Tracked watch;
  std::vector<long> pauses;
  double lastFailure = 0;
  Sdk().Events(AdFormat::Rewarded).loadFailed.Add(watch, [&] {
    // The first failure has no predecessor and records no pause, so seven pauses take eight
    // failures. Rounding absorbs the 0.1 second steps.
    if (lastFailure > 0) pauses.push_back(std::lround(Time::RealNow() - lastFailure));
    lastFailure = Time::RealNow();
  });
  const auto failLoads = [&](size_t retries) {
    pauses.clear();
    lastFailure = 0;
    Sdk().failsLoads = true;
    AskForVideo();
    Back();
    // The seven pauses add up to 190 seconds, about 1900 steps, so the limit of 5000 just stops a
    // test whose retries have ceased.
    for (int step = 0; step < 5000 && pauses.size() < retries; ++step) Engine::Current().Step(0.1f);
    Sdk().failsLoads = false;
  };

  failLoads(7);
  EXPECT_THAT(pauses, ElementsAre(2, 4, 8, 16, 32, 64, 64));
  // The limit of 70 seconds outlasts the longest pause, 64. After this success the next failure
  // must start again from 2.
  WaitUntil("a video", [] { return Sdk().IsReady(AdFormat::Rewarded); }, 70);
  failLoads(1);
  EXPECT_THAT(pauses, ElementsAre(2));
}

TEST_F(Ads, AnInterstitialWaitsOutItsCoolDownAndAdRemovalEndsThemAll) {
  OpenLobby();
  const auto showsAfter = [](double seconds) {
    Time::SetUnixNow(Time::UnixNow() + seconds);
    Adapter().ShowInterstitalAd();
    StepFrames();
    const bool shown = bool(FindVisible("InterstitialAd"));
    if (shown) Tap("InterstitialAd/Close");
    StepFrames(3);
    return shown;
  };
  EXPECT_TRUE(showsAfter(0));
  EXPECT_FALSE(showsAfter(890));
  // This is 910 seconds after the first interstitial but 20 after the refused attempt, so a
  // refusal must not restart the cool-down.
  EXPECT_TRUE(showsAfter(20));

  SceneObject& list = Hub().lobbyParent->AddChild("List").Add<BannerAdRect>().Object();
  StepFrames();
  EXPECT_EQ(list.Offsets().bottom, 100);
  const float menuBottom = FindVisible("Menu")->ScreenRect().min.y;
  PluginManager::Ins()->DoPurchaseRemoveAd();
  PluginManager::Ins()->ShowBanner();
  // A further 1000 seconds is more than the cool-down, which leaves the removal of ads as the
  // reason that nothing shows.
  EXPECT_FALSE(showsAfter(1000));
  EXPECT_FALSE(FindVisible("BannerAd"));
  EXPECT_EQ(list.Offsets().bottom, 0);
  EXPECT_NEAR(FindVisible("Menu")->ScreenRect().min.y, menuBottom - 200, 1);
  EXPECT_EQ(Stored("userData/adState"), true);
}

TEST_F(Ads, TheOfferPaysOnceAndNotOffline) {
  OpenLobby();
  const int before = Save().GetGemAmount();
  // The refused tap must leave a popup and no page. The popup is answered before the backend
  // returns, so that the later taps reach the lobby.
  GoOffline();
  Tap("Offerwall");
  Wait(0.5f);
  EXPECT_FALSE(FindVisible("OfferwallPage"));
  AnswerPopup();
  game.Backend().Start();
  Wait(4);

  Tap("Offerwall");
  Tap("Offer");
  Tap("Close");
  Wait(1);
  EXPECT_EQ(Caption("Gems"), std::to_string(before + 20));
  EXPECT_EQ(Stored("userData/gem"), before + 20);

  // A new run shows that the payment is remembered: the page opens without the offer, and closing
  // it leaves the balance at 20 above the start.
  game.Quit();
  OpenLobby();
  Tap("Offerwall");
  Wait(0.5f);
  EXPECT_TRUE(FindVisible("OfferwallPage") && !FindVisible("Offer"));
  Back();
  Wait(1);
  EXPECT_FALSE(FrontPopup());
  EXPECT_EQ(Save().GetGemAmount(), before + 20);
}

TEST_F(Ads, TheOfferwallTellsItsLatestListenerOnce) {
  OpenLobby();
  Listener first, second;
  Offerwall().isConnected = false;
  first.Open();
  StepFrames(3);

  Offerwall().failsRequests = true;
  first.Open();
  StepFrames(3);
  Offerwall().failsRequests = false;

  first.Open();
  // Cancelled before a frame has passed, this request opens no page and tells the listener
  // nothing, which is why the first list ends at "failed".
  PluginManager::Ins()->tapjoyAdapter->CancelShowOfferwall();
  StepFrames(3);
  EXPECT_FALSE(FindVisible("OfferwallPage"));

  first.Open();
  // The second listener replaces the first while the request is under way, so the dismissal goes
  // to the second alone.
  second.Open();
  Tap("Close");
  StepFrames(3);
  EXPECT_FALSE(FindVisible("OfferwallPage"));
  EXPECT_THAT(first.told, ElementsAre("not connected", "failed"));
  EXPECT_THAT(second.told, ElementsAre("dismissed"));
}

TEST_F(Ads, TheSecondNetworkRunsAnInterstitialsCloseActionOnce) {
  StartToTitle();
  qirn::plugin::AdmobAdapter adapter;
  int closed = 0;
  const auto show = [&] { adapter.ShowInterstitialAd([&] { ++closed; }); };
  adapter.SetSkipInterstitialAd();
  show();
  EXPECT_EQ(closed, 1);

  // Puts the ad in the requesting state by hand, so the close action has to wait through loading
  // and showing. Two close events in a row then raise the count by one, from 1 to 2.
  adapter.interstitial.state = qirn::plugin::AdState::Request;
  show();
  adapter.interstitial.OnAdLoaded();
  StepFrames(2);
  EXPECT_EQ(closed, 1);
  adapter.interstitial.OnAdClosed();
  adapter.interstitial.OnAdClosed();
  StepFrames(2);
  EXPECT_EQ(closed, 2);

  show();  // within the cool-down that the close began
  EXPECT_EQ(closed, 3);
}

}  // namespace
}  // namespace test
