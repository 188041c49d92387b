/*
 * Checks the services that the game keeps for its whole run: singletons, settings, texts, saved
 * options, the ad cool-down and fonts. Tables are filled in by hand, and the clock is set by the
 * test, so results do not depend on built content or the time of day. Several tests restart the
 * game or the engine partway, because what matters there is what was saved and is read back.
 */
#include "core/font_manager.h"
#include "engine/os/time.h"
#include "engine/storage/save_file.h"
#include "tests/data/data_test.h"

namespace {

using CoreServices = test::DataTest;

TEST_F(CoreServices, ASingletonIsFoundAgainAfterItsObjectIsReplaced) {
  struct Lonely : MonoSingleton<Lonely> {};
  // The second round is the point: a reference kept from the first would now lead to a destroyed
  // object.
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(Lonely::Ins());
    Lonely& made = Scene::Root().AddChild("Lonely").Add<Lonely>();
    EXPECT_EQ(Lonely::Ins().Get(), &made);
    // An inactive object must still be found.
    made.SetActive(false);
    EXPECT_EQ(Lonely::Ins().Get(), &made);
    made.Object().Destroy();
    // The destruction needs a frame to take effect before the next round expects to find nothing.
    test::StepFrames();
  }
}

TEST_F(CoreServices, SettingsAreFoundByTrimmedKeyAndAMissingOneIsNamed) {
  EXPECT_EQ(Settings().GetDefaultTicket(), 0);
  // The first key has blanks around it, yet its cost of 4 is found below. The second gives its
  // value as the float, 2.5.
  Fill(Table::SettingValue(), {{0, " TICKET_COST_BASIC ", 4}, {1, "DEFAULT_GAME_SPEED", 0, 2.5f}});
  Settings().Init();
  EXPECT_EQ(Define::GetCostByType(2), 4);
  EXPECT_EQ(Save().ChatAppearingSpeed(), 2.5f);
  // A setting without a row reads as 0 and leaves an error that names it, whereas an unknown cost
  // type throws.
  EXPECT_EQ(Define::MAX_GAME_SPEED(), 0);
  ExpectError("MAX_GAME_SPEED");
  EXPECT_ANY_THROW(Define::GetCostByType(5));
}

TEST_F(CoreServices, TextsFollowTheLanguageOption) {
  Fill(Table::Language(), {{.num = 1, .content = "never", .kor = "예", .eng = "Yes", .prt = "Sim"}});
  EXPECT_EQ(Lang(1), "Yes");
  // The row has no Indonesian text, and the result is then empty, with no fallback to another
  // language.
  for (auto [language, text] : {std::pair{Languages::KOR, "예"}, {Languages::PRT, "Sim"}, {Languages::IDN, ""}}) {
    Save().SetLanguageSetting(language);
    EXPECT_EQ(Lang(1), text);
  }
  EXPECT_EQ(BaseDBLang(1), "");
  // A missing chat text shows its id instead, while a missing base text above is just empty.
  EXPECT_EQ(ChatLang(7), "characterId:7 / Not Contain in Table.ChatLanguage!!");

  const Manager::LanguageManager& catalogue = Core::System().LanguageManager();
  EXPECT_EQ(catalogue.DropListLanguageNames().at(catalogue.GetDropListIndex(Languages::PRT)), "Português(BR)");
  EXPECT_EQ(catalogue.ConvertDropListIndexToLanguage(3), Languages::IDN);
  // Japanese is not on the list, so it has no index; NONE is given the entry at 1.
  EXPECT_EQ(catalogue.GetDropListIndex(Languages::JPN), -1);
  EXPECT_EQ(catalogue.GetDropListIndex(Languages::NONE), 1);
}

TEST_F(CoreServices, TheFirstLanguageComesFromTheDeviceAndIsThenKept) {
  // Ends the running engine and starts another on the given folder, so a new name acts as a first
  // start and a repeated one as a later start.
  auto startOn = [&](const char* dataFolder, const char* deviceLanguage) {
    engine.reset();
    engine.emplace(EngineOptions{.display = {.headless = true},
                                 .dataFolder = folder / dataFolder,
                                 .manualClock = true,
                                 .language = deviceLanguage});
    Scene::Root().Add<DataManager>().InitLanguageSetting();
    return Save().LanguageSetting();
  };
  // Japanese is not offered, so English is taken. In the last case folder c already holds Korean,
  // which wins over the device's Portuguese.
  EXPECT_EQ(startOn("a", "ja"), Languages::ENG);
  EXPECT_EQ(startOn("b", "id"), Languages::IDN);
  EXPECT_EQ(startOn("c", "ko"), Languages::KOR);
  EXPECT_EQ(startOn("c", "pt"), Languages::KOR);
}

TEST_F(CoreServices, OlderOptionFilesAreMovedWithoutOverwritingNewerValues) {
  auto startUp = [&] {
    RestartGame();
    Save().InitLanguageSetting();
    Core::System().OptionSetting().Init();
    Core::System().OpitonSettingWithPlaying().Init();
  };
  SaveFile::Open("Setting.bytes").SetFloat("BackgroundVolume", 0.2f);
  SaveFile::Open("Setting.bytes").SetInt("Language", 4);
  SaveFile::Open("PlayerData.bytes").SetInt("ClearCount", 2);
  startUp();
  EXPECT_EQ(Preferences().GetFloat("BackgroundVolume"), 0.2f);
  EXPECT_TRUE(Preferences().GetBool("ConvertOptionSettingDataKey"));
  EXPECT_EQ(Save().LanguageSetting(), Languages::PRT);
  // The old file held no effect volume, so this is the value it has without one.
  EXPECT_EQ(Save().EffectSoundVolume(), 0.5f);
  EXPECT_EQ(Save().ClearCount(), 2);

  Save().DeleteAllData();
  Save().SetEffectSoundVolume(0.9f);
  Save().SetClearCount(1);
  // Starting again must not bring back the 2 from the old file over the 1 set since.
  startUp();
  EXPECT_EQ(Save().EffectSoundVolume(), 0.9f);
  EXPECT_EQ(Save().ClearCount(), 1);
}

// The first call answers true and the next one false, so asking changes what is stored.
TEST_F(CoreServices, TheNoticeDayHoldsOnFirstAskingAndOnceSet) {
  EXPECT_TRUE(Save().GetNoticeForceCloseCheckDAY());
  EXPECT_FALSE(Save().GetNoticeForceCloseCheckDAY());
  Save().SetNoticeForceCloseCheckDAY();
  EXPECT_TRUE(Save().GetNoticeForceCloseCheckDAY());
}

// The last minute of a year, so that the day that the count starts over on is a new month and year too.
TEST_F(CoreServices, TheAdCoolDownGrowsThroughTheDayAndStartsOverAtMidnight) {
  const double lastMinute = DateTime::FromLocal(2027, 12, 31, 23, 59).UnixSeconds();
  Time::SetUnixNow(lastMinute);
  // Each watch adds 10 seconds to the next cool-down. The clock stands still in this loop, so the
  // whole of it remains.
  for (int seconds : {30, 40, 50}) {
    Core::System().RewardADCoolTime().UpdateCoolTime();
    EXPECT_EQ(Core::System().RewardADCoolTime().RemainingSeconds(), seconds);
  }

  RestartGame();
  Time::SetUnixNow(lastMinute + 10);
  RewardADCoolTime& book = Core::System().RewardADCoolTime();
  // The 50 seconds of the third watch, less the 10 that have passed, survive the restart.
  EXPECT_EQ(book.RemainingSeconds(), 40);
  for (int watch = 0; watch < 40; ++watch) book.UpdateCoolTime();
  // Forty more watches would lead to 450 seconds without the limit of 300.
  EXPECT_EQ(book.CoolTimeSeconds(), 300);

  Time::SetUnixNow(lastMinute + 59);
  book.InitConfiguration();
  // Three watches before the restart and forty after it; one second before midnight they all still
  // count.
  EXPECT_EQ(book.WatchingCount(), 43);
  // Past midnight, and past the longest cool-down.
  Time::SetUnixNow(lastMinute + 60 + 300);
  book.InitConfiguration();
  EXPECT_EQ(book.WatchingCount(), 0);
  EXPECT_EQ(book.RemainingSeconds(), 0);
  EXPECT_EQ(book.CoolTimeSeconds(), 30);
}

TEST_F(CoreServices, ALanguageWithAnotherFontRefontsTheTaggedRoots) {
  SceneObject& canvas = Scene::Root().AddChild("Canvas");
  canvas.SetTag("MainCanvas");
  Text& hidden = canvas.AddChild("Hidden").Add<Text>();
  hidden.SetActive(false);
  Text& kept = canvas.AddChild("Kept").Add<Text>();
  kept.Object().SetTag("NotUpdate");
  // Both texts were made alike, so this is the starting font of the hidden one too.
  const Font before = kept.GetFont();

  Manager::FontManager fonts;
  Save().SetLanguageSetting(Languages::TUR);
  fonts.ChangeAllFonts();
  // An inactive text is changed as well; only the tag keeps a text as it was.
  EXPECT_NE(hidden.GetFont(), before);
  EXPECT_EQ(hidden.GetFont(), Font::Load("Fonts/OpenSans-Regular"));
  EXPECT_EQ(kept.GetFont(), before);
}

}  // namespace
