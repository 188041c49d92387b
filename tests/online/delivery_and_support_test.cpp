/*
 * Plays the whole game against a local backend that the tests stop and start, to check downloads,
 * the connection flag and the links handed to the device. The download tests follow
 * AddressableManager through its isComplete flag and its callbacks. The support tests read
 * Device::OpenedUrls(), where an index depends on the links opened before it.
 */
#include "core/string_table.h"
#include "core/text_ids.h"
#include "engine/os/device.h"
#include "engine/ui/image.h"
#include "online/assets/addressable_manager.h"
#include "online/connectivity/email_sender.h"
#include "online/connectivity/network_manager.h"
#include "online/connectivity/request_review_manager.h"
#include "online/online_text_ids.h"
#include "tests/online/online_game_test.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using AssetDelivery = OnlineGameTest;
using Support = OnlineGameTest;

TEST_F(AssetDelivery, AFailedDownloadInsistsOnARetryAndIsNotComplete) {
  StartToTitle();
  // The first start has fetched everything, so files must go missing for the next start to offer a
  // download.
  fs::remove(game.DataFolder() / "Bundles/Head.zip");
  fs::remove(game.DataFolder() / "Item.bytes");
  game.Start();
  Wait(3);  // the splash
  WaitForText("mb)");
  game.Backend().Stop();
  AnswerPopup();

  const std::string failed = BaseDBLang(base_texts::kDownloadFailed);
  WaitForText(failed);
  // Back must leave the popup standing, with the download still incomplete.
  Back();
  Wait(2);
  EXPECT_TRUE(ShowsText(failed));
  EXPECT_FALSE(AddressableManager::Ins()->isComplete);

  game.Backend().Start();
  AnswerPopup();
  WaitForText("mb)");
  TapText(BaseDBLang(Define::BTN_OK));
  WaitUntil("the pictures", [] { return AddressableManager::Ins()->isComplete; });
  // The pictures are complete but the tables are not yet checked, so this outage hits the next
  // stage, which must offer a retry too.
  game.Backend().Stop();

  WaitForText(failed);
  EXPECT_FALSE(Cloud().isTableVersionCheck);
  game.Backend().Start();
  AnswerPopup();
  WaitForTitle();
}

TEST_F(AssetDelivery, EachRequestEndsOnceAndTheLatestPictureWins) {
  StartToTitle();
  AddressableManager& assets = *AddressableManager::Ins();
  const Ref<Image> first = Scene::Root().AddChild("First").Add<Image>(Sprite::Rounded(4));
  const Ref<Image> second = Scene::Root().AddChild("Second").Add<Image>();
  int ended = 0;
  const auto set = [&](const char* name, const Ref<Image>& image) {
    assets.SetBgSprite(name, image, [&] { ++ended; });
  };

  set("no_such_picture", first);
  Wait(1);
  EXPECT_FALSE(first->GetSprite());
  EXPECT_EQ(ended, 1);

  set("cg_end0", first);
  set("cg_end0", second);
  Wait(1);
  EXPECT_TRUE(first->GetSprite());
  EXPECT_EQ(first->GetSprite(), second->GetSprite());

  set("cg_end1", first);
  set("cg_end0", first);
  // Three requests have ended before these two. One of the two ends within its call, which makes
  // 4, and the other during the wait, which makes 5: a request that is overtaken still reports its
  // end.
  EXPECT_EQ(ended, 4);
  Wait(1);
  EXPECT_EQ(first->GetSprite(), second->GetSprite());
  EXPECT_EQ(ended, 5);
}

TEST(DownloadSize, IsGroupedWithTwoDecimals) {
  // 1,234,567,890 / 1,048,576 = 1177.3757, rounded to 1,177.38.
  EXPECT_EQ(AddressableManager::SizeText(1'234'567'890), "1,177.38mb");
  EXPECT_EQ(AddressableManager::SizeText(5.05 * 1024 * 1024), "5.05mb");
}

TEST_F(Support, TheConnectionFlagFollowsTheServer) {
  StartToTitle();
  EXPECT_TRUE(NetworkManager::Ins()->isConnect);
  game.Backend().Stop();
  Wait(3.2f);
  EXPECT_FALSE(NetworkManager::Ins()->isConnect);
  game.Backend().Start();
  Engine::Current().Inject({.type = InputEvent::Type::Resumed});
  StepFrames(3);
  EXPECT_TRUE(NetworkManager::Ins()->isConnect);
}

TEST_F(Support, MailLinksNameTheBuildAndThePlayer) {
  // The é becomes its two UTF-8 bytes, C3 and A9, while parentheses stay as they are.
  EXPECT_EQ(EmailSender::EscapeURL("a b/c+(é)&\n"), "a%20b%2Fc%2B(%C3%A9)%26%0A");
  StartToTitle();
  Scene::Root().AddChild("Support").Add<EmailSender>().OnClickEvent();
  EXPECT_THAT(Device::OpenedUrls().at(0),
              AllOf(HasSubstr("?subject=Quorinel%20Bug%20Report%20%2F%20Etc.%20QnA&body="), HasSubstr("v1.2.6%20(87)"),
                    HasSubstr("User%20ID%20%3A%20" + Cloud().userId + "%0A")));

  int left = 0;
  qirn::util::RequestReviewManager::CallBack() = [&] { ++left; };
  qirn::util::RequestReviewManager::RequestMore();
  AnswerPopup(1);
  AnswerPopup(0);
  EXPECT_THAT(Device::OpenedUrls().at(1), HasSubstr("App%20%3A%20Quorinel(1.2.6)"));
  EXPECT_EQ(left, 1);
}

}  // namespace
}  // namespace test
