/*
 * Drives a running game through its AppMain singleton and checks what that object does for the
 * rest: its job queue, network gate, window tweens, lookups by name, chapter preload and chapter
 * jumps. The fixture starts the game and lets 2.5 seconds pass, so each test begins at the title
 * with the terms still unanswered; tests that need tables or sprites go on with BootToTitle or
 * Boot. The tests call the singletons directly, then let frames pass with StepFrames, Wait or
 * WaitUntil before they look at the result.
 */
#include "core/app_main.h"

#include <numeric>
#include <thread>

#include "core/prefab_manager.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message.h"
#include "framework/tab_ui_component.h"
#include "framework/theme/window.h"
#include "online/assets/addressable_manager.h"
#include "online/connectivity/network_manager.h"
#include "tests/support/game/game_test.h"

namespace test {
namespace {

using testing::ElementsAre;

AppMain& App() { return *AppMain::Ins(); }

// The title, waiting at the terms.
class AppRoot : public GameTest {
 protected:
  AppRoot() {
    game.Start();
    Wait(2.5f);
  }
};

// Jobs from another thread must run in the order in which they were added, and a job that throws
// must neither be lost silently nor take the later ones with it.
TEST_F(AppRoot, JobsRunInOrderOnceEachAndAFailedOneHoldsTheRestForAFrame) {
  std::vector<int> ran, expected(100);
  std::iota(expected.begin(), expected.end(), 0);
  // App() is evaluated here on the main thread, as the lambda is created, so the worker does
  // nothing but add jobs. The jobs push into ran without a lock, which holds only because they run
  // while frames are stepped.
  std::thread worker([&, &app = App()] {
    for (int job : expected) app.AddJob([&ran, job] { ran.push_back(job); });
  });
  // These frames may overlap with the worker, so the queue is emptied and filled at the same time.
  StepFrames();
  worker.join();
  // After the join all 100 jobs are queued, so this step runs whatever the first one missed.
  StepFrames();
  EXPECT_EQ(ran, expected);

  ran.clear();
  // Calling an empty std::function would throw, so the queue has to pass over it without an error.
  App().AddJob({});
  // Adds three jobs while the queue is being run. The first still runs in the same step, the
  // throwing one ends that step, and the third waits for the next: 1, then 1 and 2.
  App().AddJob([&] {
    App().AddJob([&] { ran.push_back(1); });
    App().AddJob([] { throw std::runtime_error("a bad job"); });
    App().AddJob([&] { ran.push_back(2); });
  });
  StepFrames();
  EXPECT_THAT(ran, ElementsAre(1));
  ExpectError("a bad job");
  StepFrames();
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(AppRoot, TheNetworkGateTellsThePlayerWhenOffline) {
  std::string calls;
  const auto check = [&] { App().CheckNetwork([&] { calls += "end "; }, [&] { calls += "fail "; }); };
  check();
  EXPECT_FALSE(FrontPopup());
  // The flag is set by hand, so the gate is tested without taking the backend down.
  NetworkManager::Ins()->isConnect = false;
  check();
  EXPECT_EQ(calls, "end fail ");
  EXPECT_EQ(FrontPopup()->mainText->GetText(), BaseDBLang(base_texts::kNoConnection));
}

TEST_F(AppRoot, ACloseCutOffByAnOpenLeavesTheWindowClosable) {
  const auto window = theme::Window<qirn::ui::TabUIComponent>(Scene::Root(), "Window");
  window->SetActive(true);
  int opened = 0, closed = 0;
  App().TabUITweenTest(*window, false, [&] { ++closed; });
  // Short enough to be in the middle of the closing fade.
  Wait(0.1f);
  EXPECT_TRUE(window->isCloseFading);

  App().TabUITweenTest(*window, true, [&] { ++opened; });
  // The opening callback has run before any further frame passes.
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(window->isCloseFading);
  Wait(0.3f);
  // 0.3 seconds is enough for a whole close, as the last step shows, so a count of 0 means that
  // the interrupted close has dropped its callback.
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(window->popupBg->Scale(), (Vec2{1, 1}));

  App().TabUITweenTest(*window, false, [&] { ++closed; });
  Wait(0.3f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(window->isCloseFading);
}

TEST_F(AppRoot, AStaggeredEntranceSurvivesARestartAndALostPanel) {
  std::vector<Ref<CanvasGroup>> panels;
  for (int i = 0; i < 5; ++i) panels.emplace_back(Scene::Root().AddChild("Panel").Add<CanvasGroup>());
  App().CanvasGroupAnimationTest2(panels);
  Wait(0.1f);
  // The entrance is staggered: after 0.1 seconds the first panel is fading in and the fifth has
  // not begun.
  EXPECT_GT(panels[0]->Alpha(), 0);
  EXPECT_EQ(panels[4]->Alpha(), 0);

  App().CanvasGroupAnimationTest2(panels);
  // The animation still holds a Ref to this panel when its object goes, and has to carry on with
  // the others. The panel is left out of the checks below.
  panels[3]->Object().Destroy();
  Wait(0.6f);
  for (const auto& panel : {panels[0], panels[1], panels[4]}) {
    EXPECT_EQ(panel->Alpha(), 1);
    EXPECT_NEAR(panel->Object().Scale().x, 1, 1e-4);
  }
}

TEST_F(AppRoot, SpritesAndCellsAreFoundByNameOnceLoaded) {
  EXPECT_FALSE(App().GetSprite("ticket"));
  BootToTitle();
  EXPECT_TRUE(App().GetSprite("ticket"));
  EXPECT_FALSE(App().GetThumbnailSprite("ticket"));
  EXPECT_TRUE(App().GetThumbnailSprite("anonymous"));
  // The second argument takes part in the choice: the Center value with 2 gives the view named
  // Right, and the TimeSelect value with 1 gives none.
  EXPECT_EQ(PrefabManager::Ins()->GetChatCellView(eChatCellViewPrefab::ChatCell_NormalDialog_Center, 2).Name(),
            "ChatCell_NormalDialog_Right");
  EXPECT_FALSE(PrefabManager::Ins()->GetChatCellView(eChatCellViewPrefab::ChatCell_TimeSelect, 1));
}

TEST_F(AppRoot, ThePreloadListsTheSavedStageAndWhatLiesAhead) {
  BootToTitle();
  const auto background = [](int num, const char* name) {
    return ChatData{.num = num,
                    .type = NodeType::VnBlank,
                    .command1 = Command::Set,
                    .param1 = Parameter::VnBackground,
                    .value1 = name};
  };
  Table::ChatData().Clear();
  for (const ChatData& row :
       {background(100010, "ferry"), background(100011, "harbor"),
        ChatData{.num = 100012, .type = NodeType::VnTalkBox, .thumbnail = 20102},
        ChatData{.num = 100013, .type = NodeType::VnTalkBox, .thumbnail = 20102},
        ChatData{.num = 100014, .type = NodeType::VnTalkBox},
        ChatData{.num = 100015, .type = NodeType::VnCharacter, .thumbnail = 30101, .command1 = Command::Out},
        ChatData{.num = 100016, .value1 = "no ending"}})
    Table::ChatData().Add(row);
  // The rows were replaced by hand, so the chapter list has to be set again from them.
  App().SetChapterNumList();
  DataManager& save = *DataManager::Ins();
  save.SetId(100011);
  save.SetSkipCharacterThumbnail(1, 50101);
  save.SetSkipBackGroundStr("bakery");

  // Ferry lies behind the saved row 100011 and is left out; thumbnail 20102 stands in two rows but
  // is listed once; the character that row 100015 sends out is not listed.
  EXPECT_THAT(App().ChapterPictures(true), ElementsAre("Bg/default", "Bg/harbor", "Body/ilan_1", "Head/ilan_smile"));
  // With false, the saved character and the bakery background come in as well, ahead of the
  // pictures from the rows.
  EXPECT_THAT(App().ChapterPictures(false), ElementsAre("Bg/default", "Body/jun_1", "Head/jun_calm", "Bg/bakery",
                                                        "Bg/harbor", "Body/ilan_1", "Head/ilan_smile"));
  // No row lies at or after this id, which leaves the default background alone.
  save.SetId(100099);
  EXPECT_THAT(App().ChapterPictures(true), ElementsAre("Bg/default"));

  // A picture that does not exist must not keep the preload from ending or from loading the next
  // one.
  App().LoadResources({"Bg/nowhere", "Bg/dawn"});
  WaitUntil("the preload", [] { return !App().IsPreloading(); });
  EXPECT_FALSE(AddressableManager::Ins()->loadSpriteDictionary.contains("Bg/nowhere"));
  EXPECT_TRUE(AddressableManager::Ins()->loadSpriteDictionary.contains("Bg/dawn"));
}

TEST_F(AppRoot, AJumpLoadsItsChapterOrReturnsToTheLobbyWhenThereIsNone) {
  Boot();
  App().ResetChatDataProc(300010, true);
  WaitUntil("chapter 3", [] { return App().chapterNumList.at(0) == 300010; });
  EXPECT_EQ(CurrentScreen(), "chat");

  // Builds a row number one chapter past the last, in the form that 300010 has for chapter 3. The
  // jump ends in the lobby and the saved chapter stays 3.
  App().ResetChatDataProc((Define::LAST_CHAPTER + 1) * Define::DIGIT_VAR() + 10, true);
  WaitUntil("the lobby", [] { return CurrentScreen() == "lobby"; });
  EXPECT_EQ(DataManager::Ins()->Chapter(), 3);
}

}  // namespace
}  // namespace test
