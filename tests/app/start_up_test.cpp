/*
 * Walks through the start of the game, from the splash over terms, download and sign-in to the
 * title, and through the ways in which it can go wrong: refused prompts, absent or damaged files,
 * a server that is down or does not know the player. Most tests start the game, often after
 * PlayAndQuit has left a player in chapter 2, break one thing, wait for the text that reports it,
 * answer the popup and check that the title is reached with tickets and row unchanged. Timing
 * matters: several files are damaged after Start but before the game reads them.
 */
#include <fstream>

#include "core/app_main.h"
#include "core/setting.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "data/tables/table_load.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/os/device.h"
#include "engine/storage/files.h"
#include "framework/game_ui_component.h"
#include "framework/popups/popup_message.h"
#include "framework/title/bundle_download_panel.h"
#include "framework/title/loading_ui_component.h"
#include "framework/title/select_language_popup.h"
#include "framework/title/title_text_ids.h"
#include "online/assets/addressable_manager.h"
#include "online/cloud/firebase_manager.h"
#include "online/online_text_ids.h"
#include "online/sign_in/sign_in_manager.h"
#include "tests/support/game/game_test.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using qirn::ui::LoadingUIComponent;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

// The leading digit is the chapter and the other five the row in it, so this is row 10 of chapter
// 2.
constexpr int kSecondChapterRow = 200010;

DataManager& Save() { return *DataManager::Ins(); }
bool IsTitleReady() { return LoadingUIComponent::Ins()->IsInteractable(); }
void WaitForTitle() { WaitUntil("the title's prompt", IsTitleReady); }

void WaitForBuiltInText(int id) {
  WaitUntil(fmt::format("built-in text {}", id), [id] {
    const std::string text = BaseDBLang(id);
    // Compares only the part before the first brace or line break, as a placeholder is filled in
    // on screen and a text may be laid out in lines. Where neither occurs, substr keeps the whole
    // text.
    return !text.empty() && ShowsText(text.substr(0, text.find_first_of("{\n")));
  });
}

class StartUp : public GameTest {
 protected:
  // Lets a test take files away from the backend.
  fs::path OwnContent() {
    // The copy lives in the scratch folder, so a test can rename files in it without touching the
    // content that other tests use.
    fs::copy(game.options.contentFolder, scratch / "content", fs::copy_options::recursive);
    return game.options.contentFolder = scratch / "content";
  }

  // A player in chapter 2 whose ticket count is not a new player's. Returns that count.
  int PlayAndQuit() {
    game.Start();
    BootToTitle();
    // SetTicketAmount adds to the count rather than setting it, so the total is read back below
    // instead of being taken for 77.
    Save().SetTicketAmount(77);
    Save().SetId(kSecondChapterRow);
    // The row is sent explicitly, and half a second is left for the saves to go out before the
    // game quits.
    FirebaseManager::Ins()->SaveId();
    Wait(0.5f);
    const int tickets = Save().GetTicketAmount();
    game.Quit();
    return tickets;
  }

  TempDir scratch;
};

// The whole way of a new player, in order: splash, terms, download, sign-in as a guest, title,
// chat. Each step also checks that the one before has left nothing on screen.
TEST_F(StartUp, FirstStartLeadsFromTheSplashIntoTheStory) {
  game.Start();
  Wait(1.2f);
  EXPECT_TRUE(FindVisible("Splash/Logo"));
  EXPECT_EQ(Audio::CurrentMusic().AudioId(), "");

  Tap("ReadPrivacy");
  EXPECT_FALSE(Scene::Root().Find("Splash"));
  EXPECT_EQ(Audio::CurrentMusic().AudioId(), Define::INTRO_BGM);
  Tap("ReadService");
  EXPECT_THAT(Device::OpenedUrls(), ElementsAre(EndsWith("privacy-en.html"), EndsWith("terms-en.html")));
  // Ticking one box must not tick the other; only AgreeAll marks both.
  Tap("CheckService");
  EXPECT_TRUE(FindVisible("CheckService/Box/Mark"));
  EXPECT_FALSE(FindVisible("CheckPrivacy/Box/Mark"));
  Tap("AgreeAll");
  EXPECT_TRUE(FindVisible("CheckPrivacy/Box/Mark"));
  Tap("Agree");

  WaitForBuiltInText(base_texts::kDownloadPrompt);
  EXPECT_FALSE(FindVisible("SignInGuest"));
  AnswerPopup(0);
  WaitForText("Downloading");
  EXPECT_TRUE(ShowsText(BaseDBLang(base_texts::kNaraCardName)));

  // The buttons appear only after the download, and by then the tables have to be loaded.
  WaitUntil("the sign-in buttons", [] { return bool(FindVisible("SignInGuest")); });
  EXPECT_TRUE(AppMain::Ins()->isDBLoaded);
  // A tap beside the buttons must not pass for the tap that starts the game.
  TapAt({540, 1200});
  Tap("SignInGuest");
  WaitForBuiltInText(base_texts::kGuestWarning);
  // Here answer 1 goes on as a guest, whereas the download prompt above was accepted with 0.
  AnswerPopup(1);
  WaitForBuiltInText(Define::TAP_TO_CONTINUE);
  EXPECT_EQ(CurrentScreen(), "title");
  EXPECT_FALSE(FindVisible("SignInGuest") || FindVisible("Download") || ShowsText("Loading"));
  EXPECT_TRUE(Save().userData.agreeToTerms);
  EXPECT_EQ(Save().GetTicketAmount(), Settings().GetDefaultTicket());

  Tap("Title");
  WaitUntil("the chat", [] { return CurrentScreen() == "chat"; });
  // The title's music has to stop once the chat takes over, and from there on saving of game data
  // is enabled.
  EXPECT_FALSE(AppMain::Ins()->titleBgm->IsPlaying());
  EXPECT_TRUE(Save().enableSaveGameData);
}

TEST_F(StartUp, SecondStartNeedsNoInputBeforeTheTapAndOpensTheLobby) {
  const int tickets = PlayAndQuit();
  game.Start();
  WaitForTitle();
  EXPECT_FALSE(FrontPopup());
  EXPECT_EQ(Save().GetTicketAmount(), tickets);
  EXPECT_EQ(Save().Id(), kSecondChapterRow);
  Boot();
  EXPECT_EQ(CurrentScreen(), "lobby");
}

// Answer 1 to the question after Refuse keeps the game open and answer 0 ends it. At the download
// prompt, the back key followed by answer 1 ends it as well.
TEST_F(StartUp, RefusingTheTermsOrTheDownloadQuits) {
  game.Start();
  Tap("Refuse");
  AnswerPopup(1);
  EXPECT_TRUE(game.IsRunning());
  Tap("Refuse");
  AnswerPopup(0);
  EXPECT_FALSE(game.IsRunning());

  game.Start();
  Tap("Agree");
  WaitForBuiltInText(base_texts::kDownloadPrompt);
  Back();
  Wait(0.5f);
  AnswerPopup(1);
  EXPECT_FALSE(game.IsRunning());
}

TEST_F(StartUp, EveryTextFitsInEveryLanguage) {
  for (const char* language : {"en", "ko", "pt", "id"}) {
    SCOPED_TRACE(language);
    game.options.language = language;
    // Each language gets an empty data folder of its own; otherwise the second round would find
    // the terms accepted and the files downloaded.
    game.options.dataFolder = scratch / language;
    game.Start();
    const auto expectFit = [] {
      Wait(0.3f);
      EXPECT_THAT(TextFaults(), IsEmpty());
    };
    Tap("AgreeAll");
    expectFit();
    Tap("Agree");
    AnswerPopup(0);
    // Five taps go round all the cards, so the text of each one is measured.
    for (int card = 0; card < 5; ++card) {
      Tap("NextCard");
      EXPECT_THAT(TextFaults(), IsEmpty());
    }
    // Opens the other sign-in only to measure its texts; Back leaves it, and BootToTitle finishes
    // the start.
    Tap("SignInFacebook");
    expectFit();
    Back();
    BootToTitle();
    expectFit();
  }
}

TEST_F(StartUp, AnOutdatedAppKeepsAskingForItsUpdate) {
  game.Backend();
  // Demands a higher version than the running app has, which makes the start end at the update
  // prompt.
  std::ofstream(game.BackendFolder() / "remote-config.json") << R"({"AOS": "9.0.0"})";
  game.Start();
  // Answering the prompt leads back through the splash to the same prompt, so the second round
  // shows that it cannot be dismissed. The terms must not appear in either round.
  for (int round = 0; round < 2; ++round) {
    WaitUntil("the end of the splash", [] { return AppMain::Ins()->isLogoAnimEnd; });
    WaitForBuiltInText(base_texts::kUpdateRequired);
    AnswerPopup(0);
    EXPECT_FALSE(FindVisible("Agree"));
  }
}

// Takes away a bundle list, a bundle and a table in turn; each must lead to the same message and
// to a retry that succeeds once the file is back.
TEST_F(StartUp, AFirstStartWithoutItsFilesSaysSoAndTriesAgain) {
  const fs::path content = OwnContent();
  for (const std::string file : {"Bundles/manifest.json", "Bundles/Head.zip", "Table/Item.bytes"}) {
    SCOPED_TRACE(file);
    fs::rename(content / file, scratch / "away");
    // A folder named after the file, such as scratch/Head, makes each round a first start again.
    game.options.dataFolder = scratch / fs::path(file).stem().string();
    game.Start();
    Tap("Agree");
    // Without the manifest the start fails before it can offer a download, so there is no prompt
    // to accept.
    if (!file.ends_with("json")) AnswerPopup(0);
    WaitForBuiltInText(base_texts::kDownloadFailed);

    // The file returns while the failure popup is still open, so the retry finds it.
    fs::rename(scratch / "away", content / file);
    BootToTitle();
    EXPECT_EQ(AppMain::Ins()->chapterNumList.at(0), Define::DefaultChatDataID);
  }
}

// A player whose record cannot be read must not be treated as a new one, since that would
// overwrite the tickets and the row.
TEST_F(StartUp, AFailedReadOfThePlayerIsRetriedAndResetsNothing) {
  const int tickets = PlayAndQuit();
  // Both values of the first-login flag are tried, because the flag decides how much of the record
  // is read.
  for (const bool readsWholeRecord : {false, true}) {
    SCOPED_TRACE(readsWholeRecord);
    game.Start();
    // The tables have to be checked before the backend stops; otherwise the start would fail at
    // them and not at the player's record.
    WaitUntil("the table check", [] { return FirebaseManager::Ins()->isTableVersionCheck; });
    Save().SetIsFirstLogin(readsWholeRecord);
    game.Backend().Stop();
    WaitForBuiltInText(base_texts::kProgressNotLoaded);

    // The back key is no way around it.
    Back();
    Wait(0.5f);
    WaitForBuiltInText(base_texts::kProgressNotLoaded);
    game.Backend().Start();
    // The server is back, but the title must still wait for the player's answer instead of going
    // on by itself.
    Wait(5);
    EXPECT_FALSE(IsTitleReady());

    AnswerPopup(0);
    WaitForTitle();
    EXPECT_EQ(Save().GetTicketAmount(), tickets);
    EXPECT_EQ(Save().Id(), kSecondChapterRow);
  }
}

TEST_F(StartUp, ASignInThatTheServerDoesNotKnowBringsTheButtonsBack) {
  PlayAndQuit();
  // Has the same content but an empty data folder, so the stored guest sign-in means nothing to
  // it.
  const backend::Server other({.dataDir = scratch / "other", .contentDir = game.options.contentFolder});
  game.options.serverUrl = other.Url();
  game.Start();
  WaitUntil("the sign-in buttons", [] { return bool(FindVisible("SignInGuest")); });
  BootToTitle();
  EXPECT_EQ(Save().SignInType(), SignType::Guest);
  // The other server is destroyed at the end of this body, before the fixture, so the game has to
  // end first.
  game.Kill();
}

TEST_F(StartUp, AnEmptyChapterFileIsDownloadedAgain) {
  PlayAndQuit();
  game.Start();
  // Written after Start, so the file is already empty when the game comes to read it.
  WriteFileAtomically(TableLoad::PathOf("ChatData2"), "");
  WaitForBuiltInText(base_texts::kStoryDataDamaged);
  AnswerPopup(0);
  WaitForTitle();
  EXPECT_EQ(AppMain::Ins()->chapterNumList.at(0), kSecondChapterRow);
  log.TakeErrors("ChatData2");
}

// The half of a file that is left reads without trouble, up to the row where it was cut.
void CutInHalf(const fs::path& file) {
  const std::string whole = ReadFile(file).value();
  WriteFileAtomically(file, whole.substr(0, whole.size() / 2));
}

// A cut file still yields its first rows, so a plain read would succeed with part of the story
// gone. The row counts of an undamaged start are the measure.
TEST_F(StartUp, AScriptOrATextFileCutShortIsDownloadedAgainAndNothingIsLost) {
  const int tickets = PlayAndQuit();
  game.Start();
  WaitForTitle();
  const int scriptRows = Table::ChatData().Count(), lineRows = Table::ChatLanguage().Count();
  const int texts = Table::Language().Count();
  game.Quit();

  for (const char* table : {"ChatData2", "Chat2KOR", "LanguageKOR"}) {
    SCOPED_TRACE(table);
    game.Start();
    // Read and cut after Start, before the game loads the table; the full text is kept to compare
    // with the new download.
    const std::string whole = ReadFile(TableLoad::PathOf(table)).value();
    CutInHalf(TableLoad::PathOf(table));
    WaitForBuiltInText(base_texts::kStoryDataDamaged);
    log.TakeErrors(table);
    AnswerPopup(0);
    WaitForTitle();
    // The file must match byte for byte, and the counts show that the tables in memory were read
    // again too, with no row doubled or lost.
    EXPECT_EQ(ReadFile(TableLoad::PathOf(table)), whole);
    EXPECT_EQ(Table::ChatData().Count(), scriptRows);
    EXPECT_EQ(Table::ChatLanguage().Count(), lineRows);
    EXPECT_EQ(Table::Language().Count(), texts);
    EXPECT_EQ(Save().GetTicketAmount(), tickets);
    EXPECT_EQ(Save().Id(), kSecondChapterRow);
    game.Quit();
  }
}

// The next chapter is read only when the story gets there.
TEST_F(StartUp, AChapterFoundDamagedDuringPlayIsDownloadedAgainBeforeItStarts) {
  game.Start();
  BootToLobby(100010);
  // Chapter 1 is the one in use, so the damage goes unnoticed until the saved row moves to chapter
  // 2 and Start has the file read.
  CutInHalf(TableLoad::PathOf("ChatData2"));
  Save().SetId(kSecondChapterRow);
  Tap("Start");
  WaitForBuiltInText(base_texts::kStoryDataDamaged);
  log.TakeErrors("ChatData2");
  AnswerPopup(0);
  PlayTo(200230);
  EXPECT_EQ(CurrentScreen(), "chat");
}

// Files that read without trouble but hold no row to show: the chat would stay empty for ever.
TEST_F(StartUp, AChapterFileWithTheWrongRowsIsDownloadedAgainAndPlaysOnFromTheRow) {
  // Damage is done in the lobby; row is where the player stands and later a row that must be
  // reachable after the repair. In the first case chapter 3's script lies under chapter 2's name,
  // so it parses well but has no row 200100.
  const struct {
    const char* table;
    std::function<void()> damage;
    int row;
    int later;
  } cases[] = {
      {"ChatData2",
       [] { WriteFileAtomically(TableLoad::PathOf("ChatData2"), ReadFile(TableLoad::PathOf("ChatData3")).value()); },
       200100, 200130},
      {"ChatData3", [] { WriteFileAtomically(TableLoad::PathOf("ChatData3"), ""); }, 300010, 300040},
  };
  for (const auto& [table, damage, row, later] : cases) {
    SCOPED_TRACE(table);
    game.Start();
    BootToLobby(row);
    const std::string whole = ReadFile(TableLoad::PathOf(table)).value();
    damage();
    Tap("Start");
    WaitForBuiltInText(base_texts::kStoryDataDamaged);
    log.TakeErrors(table);
    AnswerPopup(0);
    // The screen alone proves little, because a chat without its row would also count as the chat;
    // the row has to be found as well.
    WaitUntil("the chapter", [row] { return CurrentScreen() == "chat" && GetChatData(row); });
    EXPECT_EQ(Save().Id(), row);
    EXPECT_EQ(ReadFile(TableLoad::PathOf(table)), whole);
    PlayTo(later, {0});
    game.Quit();
  }
}

TEST_F(StartUp, PicturesThatCannotBeReadAreDownloadedAgain) {
  PlayAndQuit();
  game.Start();
  WaitUntil("the check of the bundles", [] { return AddressableManager::Ins()->isComplete; });
  // Cuts each bundle to 10 bytes after the check has passed, so the damage shows only when the
  // pictures are loaded.
  for (const auto& bundle : fs::directory_iterator(game.DataFolder() / "Bundles")) fs::resize_file(bundle, 10);
  WaitForBuiltInText(base_texts::kStoryDataDamaged);
  AnswerPopup(0);
  // The first answer accepts the repair; the bundles then count as not downloaded, which brings
  // the usual prompt back.
  WaitForBuiltInText(base_texts::kDownloadPrompt);
  AnswerPopup(0);
  WaitForTitle();
  EXPECT_TRUE(AddressableManager::Ins()->loadSpriteDictionary.contains("Bg/default"));
  EXPECT_FALSE(FindVisible("Download"));
}

TEST_F(StartUp, ASavedRowBeyondTheStoryDoesNotLockThePlayerOut) {
  game.Start();
  BootToTitle();
  // By its digits this is row 10 of chapter 99. The next start has to bring the player back to the
  // last chapter instead of waiting for one that does not exist.
  Save().SetId(9900010);
  game.Start();
  WaitForTitle();
  EXPECT_EQ(Save().Chapter(), Define::LAST_CHAPTER);
}

TEST_F(StartUp, ADamagedSaveFileIsReportedOnceTheSplashHasGone) {
  PlayAndQuit();
  for (const auto& entry : fs::recursive_directory_iterator(game.DataFolder())) {
    // Overwrites all the databases at once, yet one popup has to report them: after a single
    // answer none may be left.
    if (entry.path().extension() == ".db") std::ofstream(entry.path()) << std::string(4096, 'x');
  }
  game.Start();
  WaitForBuiltInText(base_texts::kSaveDamaged);
  AnswerPopup(0);
  EXPECT_FALSE(FrontPopup());
  ExpectError("damaged");
}

// Changing the language goes back to the title scene inside the running game. With the backend
// stopped, everything has to come from memory and from the files on disk.
TEST_F(StartUp, ALanguageChangeRestartKeepsTheRecordAndNeedsNoServer) {
  Launch();
  Save().SetTicketAmount(5);
  const int tickets = Save().GetTicketAmount();
  // Lets the ticket change go out before the server stops.
  Wait(0.5f);
  game.Backend().Stop();

  Save().SetLanguageSetting(Languages::KOR);
  LoadingUIComponent::Ins()->isChangeLanguage = true;
  AppMain::Ins()->SceneManager().MoveToTitleScene();
  WaitForTitle();
  EXPECT_EQ(LoadingUIComponent::Ins()->titleImage->GetSprite(), Sprite::Resource("Title/title_kor"));
  EXPECT_TRUE(ShowsText("화면을 터치해 주세요"));
  EXPECT_EQ(Save().GetTicketAmount(), tickets);
  // The chat's component belongs to the scene that was left, so it must be gone by the time the
  // title is ready.
  EXPECT_FALSE(qirn::ui::GameUIComponent::Ins()->chatUIComponent);
  Boot();
}

// Terms that were accepted stay accepted after a sign-out, but the title must not offer its prompt
// until somebody has signed in.
TEST_F(StartUp, AfterASignOutTheTitleWaitsForASignInWithoutTheTerms) {
  Launch();
  const std::string guest = Save().UID();
  SignInManager::Ins()->OnSignOutBtnClick();
  AppMain::Ins()->SceneManager().MoveToTitleScene();
  WaitUntil("the sign-in buttons", [] { return bool(FindVisible("SignInGuest")); });
  // Leaves time for a wrong automatic step, such as the terms or the prompt, to show itself.
  Wait(3);
  EXPECT_FALSE(FindVisible("Agree") || IsTitleReady());
  Boot();
  EXPECT_NE(Save().UID(), guest);
}

TEST_F(StartUp, TheLanguagePopupStoresItsChoiceAndLeadsToTheTerms) {
  game.Start();
  Tap("AgreeAll");
  const auto popup = LoadingUIComponent::Ins()->selectLanguagePopup;
  // The popup is opened by hand over the terms and brought to the front, so that the taps reach
  // it.
  popup->SetActive(true);
  popup->Object().BringToFront();
  Tap("Languages");
  TapText("한국어");
  Tap("ConfirmLanguage");
  EXPECT_EQ(Save().LanguageSetting(), Languages::KOR);
  EXPECT_FALSE(popup->IsActive());
  EXPECT_TRUE(ShowsText("승선하기 전에"));
}

TEST_F(StartUp, TheDownloadCardsTurnByThemselvesAndByTheirButtons) {
  game.Start();
  Tap("AgreeAll");
  const auto panel = LoadingUIComponent::Ins()->GetDownloadBundlePanel();
  Tap("PreviousCard");
  // Going back from the first card wraps round to the last of five, index 4.
  EXPECT_EQ(panel->CurrentIndex(), 4);
  Wait(4);
  // Goes on from card 4 to card 0 and restarts the timer. Otherwise a card would turn during the
  // next wait, as some 8.5 seconds would then have passed since the first tap.
  Tap("NextCard");
  Wait(4.5f);
  EXPECT_EQ(panel->CurrentIndex(), 0);
  // About 5.5 seconds after the last tap the card has turned by itself, while after 4.5 it had
  // not.
  Wait(1);
  EXPECT_TRUE(ShowsText(BaseDBLang(base_texts::kIlanCardName)));
}

}  // namespace
}  // namespace test
