/*
 * Packs small content trees in a temporary folder and checks either the files that come out or the
 * problems reported. The fixture writes a source tree that packs without a problem, so a test
 * replaces only the files it is about and then calls Pack. Results are read back with the game's
 * own row reader, as raw output, or as one text of problems. Both folders last for the whole test,
 * so a later Pack meets the output of an earlier one.
 */
#include "tools/pack/packer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "data/tables/rows.h"
#include "data/tables/table_files.h"
#include "data/tables/table_format.h"
#include "engine/storage/files.h"
#include "tests/support/temp_dir.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

constexpr const char* kChapter = "story/chapter-01.csv";
// Rows below may stop early, and the cells left out count as empty.
const std::string kStoryHeader = "num,type,nextIndices,eng,kor,prt,idn,command1,param1,value1,nameCode,thumbnail\n";

// Starts from the least content that passes every check.
class Packer : public testing::Test {
 protected:
  // LanguageKOR is the one common table whose source has another name: it is built from the files
  // in the Language folder. Each chapter gets a row 10, without which it would be refused.
  Packer() {
    for (const std::string& table : table_files::Common())
      Write("tables/" + (table == "LanguageKOR" ? "Language/base" : table) + ".csv", "");
    Write("tables/BaseDB.csv", "");
    for (int chapter = 1; chapter <= 22; ++chapter) Write(fmt::format("story/chapter-{:02}.csv", chapter), "num\n10\n");
  }

  void Write(const std::string& file, std::string_view text) {
    // An output stream does not create folders, so they have to exist first.
    std::filesystem::create_directories((folder / "source" / file).parent_path());
    // Replaces whatever the file held. The temporary stream closes at the end of the statement, so
    // the text is on disk before Pack reads it.
    std::ofstream(folder / "source" / file) << text;
  }

  pack::Result Pack(bool draft = false) { return pack::Pack(folder / "source", folder / "out", {.draft = draft}); }

  // An empty text means no problems, and comparing with "" prints the whole list when a test
  // fails.
  static std::string Problems(const pack::Result& result) {
    std::string lines;
    for (const pack::Problem& problem : result.problems) lines += problem.ToString() + "\n";
    return lines;
  }

  // "absent" keeps a missing file apart from one that was packed empty.
  std::string Output(std::string_view file) { return ReadFile(folder / "out" / file).value_or("absent"); }

  template <class Row>
  std::vector<Row> Rows(std::string_view table) {
    std::vector<Row> rows;
    ReadRows<Row>(Output(table_files::FileName(table)), [&](Row&& row) { rows.push_back(std::move(row)); });
    return rows;
  }

  test::TempDir folder;
};

TEST_F(Packer, PacksWhatASpreadsheetSaves) {
  // Has a byte order mark, CRLF line ends, columns in another order and a note column. The comment
  // with an open quote, the blank line and the row of bare commas yield nothing, so one row
  // remains. In its quoted cell doubled quotes become single ones, the line break becomes \n and
  // "# there" stays text. In kor, a backslash followed by n becomes a real line break.
  Write("tables/Language/base.csv",
        "\xEF\xBB\xBF"
        "eng,num,kor,prt,idn,note\r\n# a \"comment\r\n\r\n,,,,,\r\n\"Hi, \"\"you\"\"\r\n# there\",7,a\\nb,p,i,why\r\n");
  // Every file in the Language folder feeds the same table, which makes the second row.
  Write("tables/Language/more.csv", "num\n8\n");
  // The last row has one cell and no line end, and still counts. An enum cell may hold a name, as
  // AD, or a number, as 2 for Chapter.
  Write("tables/StoreProduct.csv", "num,priceType,openType\n0,AD,2\n1");
  ASSERT_EQ(Problems(Pack()), "");

  const std::vector<Language> texts = Rows<Language>("LanguageKOR");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(std::tie(texts[0].num, texts[0].eng, texts[0].kor), std::tuple(7, "Hi, \"you\"\n# there", "a\nb"));
  const std::vector<StoreProduct> products = Rows<StoreProduct>("StoreProduct");
  ASSERT_EQ(products.size(), 2u);
  EXPECT_EQ(products[0].priceType, PriceType::AD);
  EXPECT_EQ(products[0].openType, StoreProductOpenType::Chapter);
  for (const std::string& table : table_files::All()) EXPECT_NE(Output(table + ".bytes"), "absent") << table;
}

TEST_F(Packer, SplitsAStoryIntoScriptAndLines) {
  // An empty file is enough to make Photos/pier a known picture.
  Write("art/atlas/Images/Photos/pier.svg", "");
  // Options are split at slashes, but the one inside </i> is part of a tag, so the first text
  // gives two options for two next ids.
  Write(kChapter, kStoryHeader +
                      "10,Select,30 20,<i>a</i>/b,c/d,e/f,g/h,Sub,Goods2,5\n"
                      "20,Image,,Photos/pier\n"
                      "30,Blank,200010\n"
                      "40,VnBlank,,,,,,Param,,\"3,1\"\n");
  Write("story/side-02.csv", "num,position\n10,Right\n11\n");
  ASSERT_EQ(Problems(Pack()), "");

  const std::vector<ChatData> script = Rows<ChatData>("ChatData1");
  std::vector<std::vector<int>> next;
  for (const ChatData& row : script) next.push_back(row.nextIndices);
  // Chapter 1 adds 100000 to short ids, so 30 and 20 become 100030 and 100020 in the order
  // written. Row 20 names no next id and leads to the row after it, 200010 is already a full id in
  // chapter 2, and the last row gets 0.
  EXPECT_EQ(next, (std::vector<std::vector<int>>{{100030, 100020}, {100030}, {200010}, {0}}));
  EXPECT_EQ(script[0].param1, Parameter::Goods2);

  const std::vector<ChatLanguage> lines = Rows<ChatLanguage>("Chat1KOR");
  ASSERT_EQ(lines.size(), 4u) << "a row without a line would show the game's placeholder";
  // The picture name was given in the eng column only, yet the packed line holds it for idn too.
  EXPECT_EQ(std::tie(lines[1].num, lines[1].idn), std::tuple(100020, "Photos/pier"));

  const ChatData side = Rows<ChatData>("SideStory2").at(0);
  EXPECT_EQ(side.position, 2);
  // Side story 2 starts at 20000000, so row 10 leads on to row 11 as 20000011.
  EXPECT_THAT(side.nextIndices, ElementsAre(20000011));
}

TEST_F(Packer, RefusesMistakesWithFileLineAndReason) {
  struct Case {
    // The problem text starts right after the file name and is looked up as file + problem, which
    // checks the reported line number too.
    std::string file, text, problem;
    bool draftAccepts = false;
  };
  auto story = [](std::string rows, std::string problem, bool draftAccepts = false) {
    return Case{kChapter, kStoryHeader + rows, std::move(problem), draftAccepts};
  };
  const Case cases[] = {
      {"tables/Item.csv", "num\n0\n# note\n0\n", ":4: error: duplicate key 0, first used at tables/Item.csv:2"},
      {"tables/Item.csv", "num\n0\n2\n", ":3: error: a gap in Item"},
      {"tables/Item.csv", "num,titel\n", ":1: error: unknown column \"titel\""},
      {"tables/Item.csv", "num,title\n0,1x\n", ":2: error: title: \"1x\" is not a whole number"},
      {"tables/Item.csv", "num,title\n0,5\n", ":2: error: Language has no row 5", true},
      {"tables/Credit.csv", "num,content\n0,a, b\n", ":2: error: more cells than columns"},
      {"tables/Credit.csv", "num,content\n0,\"a\n1,b\n", ":2: error: a quote is never closed"},
      {"tables/Credit.csv", "num,content\n0,\"a\" b\n", ":2: error: a stray quote"},
      {"tables/Credit.csv", "num,content\n0,caf\xE9\n", ":2: error: the text is not UTF-8"},
      {"tables/SettingValue.csv", "num,key\n0,A\n1,\" A\"\n", ":3: error: duplicate key \"A\""},
      {"tables/SourceList.csv", "Num,Image\n10100,coat\n", ":2: error: no picture \"coat\" in art", true},
      {"animations/rain.clip", "length 1\nlayer drop rain\n", ":2: error: no picture \"rain\"", true},
      story("10,Dialog\n", ":2: error: type: \"Dialog\" is not a known name"),
      story("20\n", ": error: there is no row 10"),
      story("10,Blank,99\n", ":2: error: next id 100099 leads nowhere"),
      story("10,Blank,200099\n", ":2: error: next id 200099 leads nowhere", true),
      story("10,Select,0 0,a/b,a/b/c,a/b,a/b\n", ":2: error: kor has 3 options for 2 next ids"),
      story("10,Select,200010,a,a,a,a\n", ":2: error: next id 200010 is in another file"),
      story("10,Blank,0,,,,,Contains,Event,100010\n", ":2: error: a row with a condition needs a second next id"),
      story("10,Blank,,,,,,Add,Stat,3\n", ":2: error: Add Stat takes two numbers"),
      story("10,Blank,,,,,,Unlock,Gallery,3\n", ":2: error: Gallery has no row 3", true),
      story("10,Blank,,,,,,Play,BGM,waltz\n", ":2: error: no sound \"waltz\"", true),
      story("10,Blank,,,,,,Set,VnBackground,pier\n", ":2: error: no picture \"pier\"", true),
      story("10,VnAnimation,,snow\n", ":2: error: no clip \"snow\"", true),
      story("10,VnCharacter,,,,,,In,Left,,0,20413\n", ":2: error: SourceList has no row 20400", true),
      story("10,NormalDialog\n", ":2: error: a NormalDialog row needs a text", true),
      story("10,NormalDialog,,Hi,,Oi\n", ":2: error: no translation in kor, idn", true),
  };
  for (const auto& [file, text, problem, draftAccepts] : cases) {
    SCOPED_TRACE(text);
    // Each case puts the old text back, so that its mistake cannot show up in the next one. Where
    // there was no file, an empty one stays behind.
    const std::string original = ReadFile(folder / "source" / file).value_or("");
    Write(file, text);
    const pack::Result result = Pack();
    EXPECT_FALSE(result.packed);
    EXPECT_THAT(Problems(result), HasSubstr(file + problem));
    // The same content is packed again as a draft, which must go through exactly for the cases
    // marked so.
    EXPECT_EQ(Pack(true).packed, draftAccepts);
    Write(file, original);
  }
}

TEST_F(Packer, NoticesMissingAndMisnamedFiles) {
  std::filesystem::remove(folder / "source/tables/Stat.csv");
  std::filesystem::remove(folder / "source/story/chapter-22.csv");
  EXPECT_FALSE(Pack().packed);
  const pack::Result draft = Pack(true);
  EXPECT_TRUE(draft.packed);
  // A draft still reports both missing files, but packs. The missing table comes out as an empty
  // file, not as none.
  EXPECT_EQ(draft.problems.size(), 2u);
  EXPECT_EQ(Output("Stat.bytes"), "");

  // The chapter number needs two digits, and a name without them is an error even in a draft.
  Write("story/chapter-3.csv", "");
  EXPECT_THAT(Problems(Pack(true)), HasSubstr("story/chapter-3.csv: error"));
}

TEST_F(Packer, TheVersionRisesExactlyWhenATableChanges) {
  const int first = Pack().version;
  EXPECT_EQ(Output("0_TableVersion.txt"), std::to_string(first));
  // A comment does not reach the packed table, so the version must stay.
  Write("tables/Credit.csv", "# only a comment\n");
  EXPECT_EQ(Pack().version, first);

  Write("tables/Credit.csv", "num,content\n0,Ada\n");
  const int second = Pack().version;
  EXPECT_GT(second, first);

  const std::string credits = Output("Credit.bytes");
  // This change is valid by itself, but the chapter's next id 99 leads nowhere. A refused pack
  // must write nothing, so the credits and the version both stay as the last good pack left them.
  Write("tables/Credit.csv", "num,content\n0,Bo\n");
  Write(kChapter, "num,nextIndices\n10,99\n");
  EXPECT_FALSE(Pack().packed);
  EXPECT_EQ(Output("Credit.bytes"), credits);
  EXPECT_EQ(Output("0_TableVersion.txt"), std::to_string(second));
}

}  // namespace
