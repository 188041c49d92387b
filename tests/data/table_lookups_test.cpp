/*
 * Checks the lookups that turn table rows and the save into pictures, texts and yes-or-no answers.
 * The shared fixture is used as it is, so each test fills the rows it needs. Where the save is
 * involved, InitUserData follows the fills and comes before the first change to the save.
 */
#include "core/time_manager.h"
#include "tests/data/data_test.h"

namespace {

using TableLookups = test::DataTest;
using DB = DataBaseManager;

TEST_F(TableLookups, LaysOutPortraits) {
  // The number is taken apart by its digits: 20400 keeps the hundreds, and 20013 is the character
  // 20000 plus the last two digits, 13.
  EXPECT_EQ(std::tuple(DB::GetCharacterID(20413), DB::GetBodyId(20413), DB::GetHeadId(20413)),
            std::tuple(20000, 20400, 20013));
  EXPECT_EQ(DB::GetCharacterThumbnailByNameCode(1002), 30101);
  EXPECT_EQ(DB::GetCharacterThumbnailByNameCode(1005), 0);

  // Character and body both matter: body 20400 lies at -46.4 for one character and at -5.9 for
  // another.
  for (auto [character, body, x, yOffset] : {std::tuple{20000, 20400, -46.4f, -60.f},
                                             {20000, 20700, -11.f, 80.f},
                                             {20000, 20100, -11.f, 156.f},
                                             {30000, 20400, -5.9f, 42.f},
                                             {990000, 990100, 12.4f, 0.f}}) {
    EXPECT_EQ(DB::GetBodyPos(character, body).x, x) << body;
    EXPECT_EQ(DB::GetCharacterYOffSet(character, body), yOffset) << body;
  }
  EXPECT_EQ(DB::GetCharacterScale(20000).x, 1.01f);
}

TEST_F(TableLookups, NamesPicturesThroughTheSourceList) {
  struct Recorder : Component, SpriteSource {
    Sprite GetSprite(std::string_view name) override {
      names.emplace_back(name);
      return {};
    }
    std::vector<std::string> names;
  };
  Fill(Table::Item(), {{.num = 0, .imageCode = 7, .iconImageCode = 8}});
  Fill(Table::SourceList(), {{7, "lamp"}});
  EXPECT_FALSE(DB::GetItemSprite(0)) << "no source is set";

  const Ref<Recorder> recorder = Scene::Root().Add<Recorder>();
  DB::SetSpriteSource(recorder);
  DB::GetPriceTypeSprite(PriceType::Item, 0);
  DB::GetItemSprite(0);
  DB::GetPriceTypeSprite(PriceType::Change);
  DB::GetPriceTypeSprite(PriceType::Free);
  // Item 0's image code 7 is in the source list; its icon code 8 is not and falls back to the
  // error picture. Free asks for nothing, so four calls leave three names.
  EXPECT_THAT(recorder->names, testing::ElementsAre("lamp", "Images/error", "gem"));
}

TEST_F(TableLookups, DerivesTexts) {
  // The text follows the rows as filled, not their numbers 5, 1 and 2. The second field picks the
  // style; 7 has none, so that row is left out.
  Fill(Table::Credit(), {{5, 0, "Story"}, {1, 7, "skipped"}, {2, 2, "Ada"}});
  EXPECT_EQ(DB::LoadCreditTextFromDB(),
            "\n<size=50><color=#808080ff>Story</color></size>\n<size=60><b><color=#ffffffff>Ada</color></b></size>\n");

  Fill(Table::Gallery(), {{0, 1}, {1, 1}, {2, 0}});
  Save().InitUserData();
  Save().SetGalleryState(1, true, false, false);
  // Pictures 0 and 1 are of kind 1 and one of them is open; picture 2 is of another kind and not
  // counted.
  EXPECT_EQ(DB::GalleryOpenCntStr(1), "1/2");

  EXPECT_EQ(DB::GetTimerFormatStr(3725), "01 : 02 : 05");
  // A name whose last syllable ends in a consonant takes the first particle, one that ends in a
  // vowel the second. A name not in Hangul stays as it is.
  for (auto [name, word] : {std::pair{"민준", "민준은"}, {"하나", "하나는"}, {"Ada", "Ada"}, {"", ""}})
    EXPECT_EQ(DB::GetCompleteWord(name, "은", "는"), word);

  const Attendance week{.rewardCnt1 = 1, .rewardCnt2 = 2, .rewardCnt7 = 7};
  // Days count from 0, so day 6 gives the seventh reward; the days tried outside 0 to 6 get the
  // first.
  for (auto [day, count] : {std::pair{-1, 1}, {0, 1}, {1, 2}, {6, 7}, {7, 1}})
    EXPECT_EQ(DB::GetAttendanceRewardCnt(week, day), count) << day;
}

TEST_F(TableLookups, OpensSideStoriesAndProductsByTheirRules) {
  Fill(Table::Item(), {{.num = 0}, {.num = 1}});
  Fill(Table::End(), {{0}, {1}});
  Fill(Table::StoreProduct(), {{0}});
  Scene::Root().Add<TimeManager>().SetServerTime(DateTime::FromLocal(2030, 5, 1, 12));
  Save().InitUserData();
  Save().SetId(400010);
  Save().AdjustItemCnt(1, 3);

  auto story = [](SideStoryOpenType type, const char* value) {
    // The price value names the item, so the Item rule asks for pieces of item 1, of which three
    // are held.
    return DB::IsOpenSideStory({.priceValue = 1, .openType = type, .openValue = value});
  };
  using enum SideStoryOpenType;
  // The limits are inclusive: chapter 4, three pieces and the very minute of the server time all
  // open. A value that cannot be read, such as soon or May, keeps the story closed.
  for (auto [type, value, open] : {std::tuple{None, "", true},
                                   {Chapter, "4", true},
                                   {Chapter, "5", false},
                                   {Chapter, "soon", false},
                                   {Item, "3", true},
                                   {Item, "4", false},
                                   {Route, "0", false},
                                   {Day, "2030-05-01 12:00", true},
                                   {Day, "2030-05-02", false},
                                   {Day, "May", false},
                                   {Ending, "1", false}})
    EXPECT_EQ(story(type, value), open) << static_cast<int>(type) << " " << value;

  Save().SetEndData(1, true, false);
  EXPECT_TRUE(story(Ending, "1"));
  EXPECT_TRUE(story(Chapter, "5")) << "any ending opens every chapter's story";
  EXPECT_FALSE(story(AllEnding, ""));

  using Rule = StoreProductOpenType;
  // Ending 1 has been reached by now, yet chapter 5 stays closed: the shortcut for side stories
  // does not hold for products.
  for (auto [type, value, open] : {std::tuple{Rule::Lobby, "", true},
                                   {Rule::Chapter, "4", true},
                                   {Rule::Chapter, "5", false},
                                   {Rule::Ending, "1", true},
                                   {Rule::Ending, "x", false},
                                   {Rule::Day, "2030-04-30", true},
                                   {Rule::ProductBuy, "0", false}})
    EXPECT_EQ(Save().IsOpenProduct({.openType = type, .openValue = value}), open) << static_cast<int>(type) << value;
}

// A side story's rows count from its own number, which says nothing of how far the player has come.
TEST_F(TableLookups, OpensChapterProductsByTheMainStoryWhileASideStoryPlays) {
  Fill(Table::StoreProduct(), {{0}});
  const auto open = [](const char* chapter) {
    return Save().IsOpenProduct({.openType = StoreProductOpenType::Chapter, .openValue = chapter});
  };
  Save().InitUserData();
  // Side story 9 counts as number 10 and side story 0 as 1, so using the wrong row would open too
  // much in the first case and too little in the second.
  for (auto [mainRow, sideStory, opened, closed] : {std::tuple{200010, 9, "2", "3"}, {300010, 0, "3", "4"}}) {
    // The flag decides which story's row SetId writes, so it is off for the main row and on for
    // the other.
    Save().isSideStory = false;
    Save().SetId(mainRow);
    Save().isSideStory = true;
    Save().SetId((sideStory + 1) * table_files::kSideStorySpan + Define::CHAPTER_FIRST_NUM);
    EXPECT_TRUE(open(opened)) << "side story " << sideStory;
    EXPECT_FALSE(open(closed)) << "side story " << sideStory;
  }
}

}  // namespace
