/*
 * Walks the album from its category list through a category and an entry to a description or a
 * clip, checking what opens, what the back key closes and whether the texts fit. The fixture
 * writes the unlocked entries into the save before it opens the album, and each test starts on the
 * category list. The waits between taps let one window finish its transition before the next tap.
 */
#include "core/languages.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "data/tables/table.h"
#include "engine/motion/animator.h"
#include "tests/support/game/game_test.h"

namespace {

// Entries of the sample album's second category.
constexpr int kPicture = 0;
// Only the hint of this entry is unlocked, so its hint can be read but the entry itself does not
// open.
constexpr int kHinted = 1;
constexpr int kAnimated = 4;

class AlbumTest : public test::GameTest {
 protected:
  AlbumTest() {
    Launch();
    test::GoToLobby();
    for (const int entry : {kPicture, kAnimated}) DataManager::Ins()->SetGalleryState(entry, true, true, true);
    DataManager::Ins()->SetGalleryHintState(kHinted, true, true);
    test::Tap("Album");
    test::Wait(0.6f);
  }

  // The text is chosen by a pointer to the Gallery field that holds its code, so one helper serves
  // titles, hints and descriptions.
  static bool Shows(int Gallery::* text, int entry) { return test::ShowsText(Lang(Table::Gallery()[entry].*text)); }
};

TEST_F(AlbumTest, OnlyUnlockedEntriesOpenAndTheBackKeyUnwindsOneLevelAtATime) {
  // The two entries that the fixture unlocked are counted; the one with only a hint is not.
  EXPECT_TRUE(test::ShowsText("2/12"));
  EXPECT_TRUE(test::FindVisible("Category1/RedDot"));
  test::Tap("Category1");
  test::Wait(0.3f);
  EXPECT_TRUE(Shows(&Gallery::titleCode, kPicture));
  EXPECT_TRUE(Shows(&Gallery::hintCode, kHinted));
  EXPECT_TRUE(test::ShowsText("???"));
  EXPECT_THAT(test::TextFaults(), testing::IsEmpty());

  test::Tap("Entry1");
  EXPECT_FALSE(test::FindVisible("AlbumDetail"));
  test::Tap("Entry0");
  test::Wait(0.3f);
  test::Tap("History");
  test::Wait(0.4f);
  EXPECT_TRUE(Shows(&Gallery::informationCode, kPicture));

  // Deepest level first. Each round begins by checking that its level is still visible, which
  // proves that the back key before it closed one level and no more.
  for (const char* level : {"History/Overlay", "AlbumDetail", "AlbumPage", "AlbumList"}) {
    EXPECT_TRUE(test::FindVisible(level)) << level;
    test::Back();
    test::Wait(0.4f);
    EXPECT_FALSE(test::FindVisible(level)) << level;
  }
  test::Tap("Album");
  test::Wait(0.6f);
  // The category has been opened by now, so its mark must not return with the album.
  EXPECT_FALSE(test::FindVisible("Category1/RedDot"));
}

TEST_F(AlbumTest, ADescriptionLeftUpInAClosedWindowDoesNotTakeTheBackKey) {
  // The last step closes the entry by its button while the description is still up. The single
  // back key that follows must then close the page; a description that still listened would
  // swallow it.
  for (const char* step : {"Category1", "Entry0", "History", "AlbumDetail/Panel/Header/Close"}) {
    test::Tap(step);
    test::Wait(0.4f);
  }
  test::Back();
  test::Wait(0.4f);
  EXPECT_FALSE(test::FindVisible("AlbumPage"));
}

TEST_F(AlbumTest, AnAnimatedEntryPlaysItsClipInsteadOfADescription) {
  for (const char* step : {"Category1", "Entry4", "History/Play"}) {
    test::Tap(step);
    test::Wait(0.3f);
  }
  EXPECT_TRUE(test::FindVisible("Clip/Content")->Get<Animator>()->IsPlaying());
  EXPECT_FALSE(test::FindVisible("History/Overlay"));
  // The content hides by itself when the clip ends; nothing is tapped here.
  test::WaitUntil("the clip's end", [] { return !test::FindVisible("Clip/Content"); });
}

TEST_F(AlbumTest, EveryTextFitsInEveryLanguage) {
  // Entries that are still locked could not be opened by their titles below.
  for (const Gallery& entry : Table::Gallery()) DataManager::Ins()->SetGalleryState(entry.num, true, true, true);
  // The fixture left the album open. It is closed so that each language starts from the lobby and
  // opens it anew.
  test::Back();
  test::Wait(0.4f);
  const auto expectFit = [](const std::string& what) {
    // The wait comes first, so that texts are measured at rest and not during a transition.
    test::Wait(0.4f);
    EXPECT_THAT(test::TextFaults(), testing::IsEmpty()) << what;
  };
  const auto step = [&](const std::string& button) {
    test::Tap(button);
    expectFit(button);
  };
  const auto leave = [] {
    test::Back();
    test::Wait(0.4f);
  };
  for (const Languages language : {Languages::KOR, Languages::ENG, Languages::PRT, Languages::IDN}) {
    SCOPED_TRACE(static_cast<int>(language));
    DataManager::Ins()->SetLanguageSetting(language);
    step("Album");
    for (int category = 0; category < 5; ++category) {
      step(fmt::format("Category{}", category));
      for (const Gallery& entry : Table::Gallery()) {
        if (entry.galleryIndex != category) continue;
        test::TapText(Lang(entry.titleCode));
        expectFit(Lang(entry.titleCode));
        // Entries of this type have a description that opens over them, which takes a back key of
        // its own before the one that closes the entry.
        if (entry.galleryType == 1) {
          step("History");
          leave();
        }
        leave();
      }
      leave();
    }
    leave();
  }
}

}  // namespace
