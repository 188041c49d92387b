/*
 * Writes small table files, loads them through the database manager and checks which rows arrive
 * and what is logged. Loading takes time and reports through a callback, so the tests let the
 * engine run with Wait or WaitUntil before they look. A chapter file that a test does not store is
 * reported as damaged, but the load still completes.
 */
#include "data/tables/table_format.h"
#include "engine/storage/files.h"
#include "tests/data/data_test.h"

namespace {

class TableLoading : public test::DataTest {
 protected:
  template <class Row>
  static void Store(std::string_view table, std::vector<Row> rows) {
    WriteFileAtomically(TableLoad::PathOf(table), WriteRows(rows));
  }

  static void LoadChapter(int chapter) {
    bool done = false;
    // Cleared first because a chapter that is already loaded calls back at once.
    TableLoad::ClearChatDataTables();
    Tables().ChapterDataLoad(chapter, [&] { done = true; });
    test::WaitUntil("the chapter", [&] { return done; });
  }

  // The music sits in the second command slot, so a search of the first slot alone would miss it.
  static ChatData Music(int num, std::string name) {
    return {.num = num, .param2 = Parameter::BGM, .value2 = std::move(name)};
  }
};

TEST_F(TableLoading, ARepeatedKeyEndsItsFileButNotTheLoad) {
  // Reading stops at the second 0, so the row 1 behind it is lost as well.
  Store<Item>("Item", {{.num = 0, .title = 1}, {.num = 0, .title = 2}, {.num = 1}});
  Store<Stat>("Stat", {{.num = 1}, {.num = 0}});
  int completions = 0;
  Tables().CommDBLoad([&] { ++completions; });

  test::Wait(1);
  EXPECT_EQ(completions, 0);
  test::Wait(1);
  EXPECT_EQ(completions, 1);
  ExpectError("Item.bytes");
  EXPECT_EQ(Table::Item().Count(), 1);
  EXPECT_EQ(Table::Item()[0].title, 1);
  EXPECT_EQ(Table::Stat().begin()->num, 1) << "file order";

  // A later load must not call the finished callback again.
  Tables().BaseDBLoad();
  test::Wait(3);
  EXPECT_TRUE(Tables().isBaseDBLoad);
  EXPECT_EQ(completions, 1);
}

TEST_F(TableLoading, EveryNamedFileHasAReader) {
  for (const std::string& table : table_files::All()) EXPECT_TRUE(TableLoad::HasTable(table)) << table;
  EXPECT_TRUE(DataBaseManager::HasChapter(22));
  EXPECT_THAT([] { Tables().ChapterDataLoad(23, {}); },
              testing::ThrowsMessage<std::exception>(testing::StrEq("ChatData23 is not found")));
  // Side stories have a shorter range than chapters and end at 20.
  Save().isSideStory = true;
  EXPECT_FALSE(DataBaseManager::HasChapter(21));
}

TEST_F(TableLoading, AChapterReplacesTheLastAndAHeldRowOutlivesIt) {
  // In a chapter a repeated key is skipped and reading goes on, unlike in the Item table: the
  // first 100010 and the 100011 are both kept.
  Store<ChatData>("ChatData1", {{.num = 100010, .delay = 2}, {.num = 100010, .delay = 3}, {.num = 100011}});
  Store<ChatLanguage>("Chat1KOR", {{.num = 100010, .eng = "first"}, {.num = 100010, .eng = "second"}});
  LoadChapter(1);
  EXPECT_TRUE(Tables().isChapterDBLoad);
  EXPECT_EQ(Table::ChatData().Count(), 2);
  EXPECT_EQ(ChatLang(100010), "first");

  bool atOnce = false;
  Tables().ChapterDataLoad(1, [&] { atOnce = true; });
  EXPECT_TRUE(atOnce);

  // A held row stays readable after its table is replaced, while a new lookup of the same number
  // throws.
  const RowRef<ChatData> held = GetChatData(100010);
  LoadChapter(2);
  EXPECT_EQ(held->delay, 2);
  EXPECT_THROW(*GetChatData(100010), std::out_of_range);
  // Chapter 2 has no files, and so no first row to start on.
  ExpectError("ChatData2.bytes is damaged");
  ExpectError("Chat2KOR.bytes is damaged");
  EXPECT_TRUE(Tables().IsChapterDamaged(2));
}

TEST_F(TableLoading, ACallbackMayStartTheNextLoad) {
  bool done = false;
  // The second load is started from inside the first one's callback.
  Tables().CommDBLoad([&] { Tables().ChapterDataLoad(1, [&] { done = true; }); });
  test::WaitUntil("the second load", [&] { return done; }, 5);
  ExpectError("ChatData1.bytes is damaged");
  ExpectError("Chat1KOR.bytes is damaged");
}

TEST_F(TableLoading, KnowsTheMusicInForceAtEachRow) {
  Store<ChatData>("ChatData1", {{.num = 100010},
                                Music(100020, "calm"),
                                {.num = 100030, .param1 = Parameter::Background, .value1 = "pier"},
                                Music(100040, "storm")});
  Store<ChatData>("SideStory1", {{.num = 10000010}, Music(10000020, "aside")});
  Store<ChatLanguage>("Chat1KOR", {{.num = 100010}});
  Store<ChatLanguage>("SideStory1KOR", {{.num = 10000010}});
  LoadChapter(1);
  // A row without music of its own takes it from the nearest row before: 100030 still has calm,
  // and 100050, which is not in the table, has storm. A row of another chapter has none.
  for (auto [row, music] : {std::pair{100010, ""}, {100020, "calm"}, {100030, "calm"}, {100050, "storm"}, {200010, ""}})
    EXPECT_EQ(DataBaseManager::GetBgm(row), music) << row;
  EXPECT_EQ(DataBaseManager::GetBgImage(100040), "pier");

  Save().isSideStory = true;
  LoadChapter(1);
  EXPECT_EQ(DataBaseManager::GetBgm(10000010), "") << "chapter 1's music is not side story 1's";
  EXPECT_EQ(DataBaseManager::GetBgm(10000030), "aside");
}

}  // namespace
