/*
 * Checks the reader and writer of the binary tables against bytes spelled out by hand, damaged
 * bytes and odd text, and then the field lists and file names. ReadAll gathers rows and failure in
 * one Outcome, so a test can ask which rows came through before the damage and whether it was
 * noticed.
 */
#include "data/tables/table_format.h"

#include <gmock/gmock.h>

#include "data/tables/rows.h"
#include "data/tables/table_files.h"

using namespace std::string_literals;
using testing::ElementsAre;

namespace {

template <class Row>
struct Outcome {
  std::vector<Row> rows;
  bool failed = false;
};

// Rows are taken over one by one as the reader hands them out, so those read before an error stay
// in the result. Only a format error is caught; another exception fails the test.
template <class Row>
Outcome<Row> ReadAll(std::string_view bytes) {
  Outcome<Row> outcome;
  try {
    ReadRows<Row>(bytes, [&](Row&& row) { outcome.rows.push_back(std::move(row)); });
  } catch (const TableFormatError&) {
    outcome.failed = true;
  }
  return outcome;
}

// Numbers are four bytes, lowest first. The s suffix is needed because a plain literal would end
// at its first zero byte.
const std::string kOne = "\x01\0\0\0"s;
const std::string kZero = "\0\0\0\0"s;
const std::string kEmptySlot = kZero + kZero + '\0';

// Written by hand, so that a fault shared by our reader and writer cannot hide.
const std::string kFirstRow = "\xAA\x86\x01\0"s +                                        // num 100010
                              "\x02\0\0\0"s + "\x13\0\0\0"s +                            // right, VnTalkBox
                              "\xFF\xFF\xFF\xFF"s + "\xE8\x03\0\0"s +                    // thumbnail -1, name 1000
                              "\x02"s +                                                  // any byte but 0 is true
                              "\x02\0\0\0\x0B\0\0\0\x0C\0\0\0"s +                        // next ids 11, 12
                              "\x07\0\0\0\x15\0\0\0\x03"s + "2,5" +                      // Add Stat
                              kEmptySlot + kEmptySlot +                                  //
                              "\x05\0\0\0\x08\0\0\0\xAC\x02"s + std::string(300, 'm') +  // Play BGM
                              "\0\0\xC0\x3F"s;                                           // delay 1.5
const std::string kSecondRow =
    kOne + kZero + kZero + kZero + kZero + '\0' + kZero + kEmptySlot + kEmptySlot + kEmptySlot + kEmptySlot + kZero;

// Text lengths come in groups of seven bits, lowest first, with the top bit set when another byte
// follows: AC 02 is 44 + 2 * 128 = 300.
TEST(TableFormat, ReadsAHandWrittenScript) {
  const auto [rows, failed] = ReadAll<ChatData>(kFirstRow + kSecondRow);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(failed);

  const ChatData& row = rows[0];
  EXPECT_EQ(std::tie(row.num, row.position, row.type, row.thumbnail, row.nameCode, row.selectIndexRandom, row.delay),
            std::tuple(100010, 2, NodeType::VnTalkBox, -1, 1000, true, 1.5f));
  EXPECT_THAT(row.nextIndices, ElementsAre(11, 12));
  EXPECT_EQ(std::tie(row.command1, row.param1, row.value1), std::tuple(Command::Add, Parameter::Stat, "2,5"));
  EXPECT_EQ(std::tie(row.command4, row.param4, row.value4),
            std::tuple(Command::Play, Parameter::BGM, std::string(300, 'm')));
  EXPECT_EQ(rows[1].num, 1);
  EXPECT_TRUE(rows[1].nextIndices.empty());

  // Byte 20 is the flag, after five numbers of four bytes. It was read from a 2 but is written as
  // 1.
  EXPECT_EQ(WriteRows(rows), std::string(kFirstRow + kSecondRow).replace(20, 1, "\x01"));
}

TEST(TableFormat, ReadsTheLanguageColumnsInFileOrder) {
  std::string bytes = kOne;
  // A length of one and then the column's own letter, so two swapped columns show as two swapped
  // letters.
  for (char column = 'a'; column <= 'o'; ++column) bytes += {'\x01', column};
  const TextRow t = ReadAll<TextRow>(bytes).rows.at(0);
  EXPECT_EQ(t.content + t.kor + t.eng + t.cnt + t.jpn + t.tha + t.esp + t.rus + t.ger + t.fre + t.tur + t.prt + t.idn +
                t.vnm + t.cns,
            "abcdefghijklmno");
}

TEST(TableFormat, EveryTruncationKeepsExactlyTheWholeRows) {
  const std::string file = kFirstRow + kSecondRow;
  for (size_t cut = 0; cut < file.size(); ++cut) {
    const auto [rows, failed] = ReadAll<ChatData>(std::string_view(file).substr(0, cut));
    EXPECT_EQ(rows.size(), cut >= kFirstRow.size() ? 1u : 0u) << cut;
    // An end exactly between two rows looks like a whole, shorter file; a cut inside a row is an
    // error.
    EXPECT_EQ(failed, cut != 0 && cut != kFirstRow.size()) << cut;
  }
}

TEST(TableFormat, RefusesImpossibleLengths) {
  // A length that runs into a sixth byte, one that comes to -1, and one of 2^32, which does not
  // fit 32 bits.
  for (const std::string& length : {"\x80\x80\x80\x80\x80\0"s, "\xFF\xFF\xFF\xFF\x0F"s, "\x80\x80\x80\x80\x10"s})
    EXPECT_TRUE(ReadAll<SourceList>(kOne + length).failed);
  // Counts of -1 and INT_MAX, and a 2 with bytes left for one number only.
  for (const std::string& count : {"\xFF\xFF\xFF\xFF"s, "\xFF\xFF\xFF\x7F"s, "\x02\0\0\0"s})
    EXPECT_TRUE(ReadAll<Notification>(kOne + kZero + count + kOne).failed);
}

TEST(TableFormat, ReplacesWhatIsNotUtf8) {
  const std::string bad = "\xEF\xBF\xBD";
  // The start of a cut-off sequence becomes one mark, as ED 95 and F0 9F do. C0 cannot begin a
  // character and A0 cannot follow ED, so there each byte gets its own mark.
  for (const auto& [bytes, text] : {std::pair<std::string, std::string>{"é한😀", "é한😀"},
                                    {"a\xFFz", "a" + bad + "z"},
                                    {"\xED\x95z", bad + "z"},
                                    {"z\xF0\x9F", "z" + bad},
                                    {"\xC0\x80", bad + bad},
                                    {"\xED\xA0\x80", bad + bad + bad}})
    EXPECT_EQ(ReadAll<SourceList>(kOne + static_cast<char>(bytes.size()) + bytes).rows.at(0).Image, text);
}

// A field left out of ROW_FIELDS, or listed out of turn, would shift every field after it.
template <class Row>
void ExpectFieldsInDeclarationOrder() {
  Row row;
  auto expected = reinterpret_cast<std::uintptr_t>(&row);
  ForEachField(row, [&]<class Field>(std::string_view name, Field& field) {
    // Rounds up to the field's alignment: offset 21 becomes 24 for an alignment of 8.
    expected = (expected + alignof(Field) - 1) / alignof(Field) * alignof(Field);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&field), expected) << name << " of " << Row::kFieldNames;
    expected += sizeof(Field);
  });
  // What remains after the last listed field may only be padding, which is less than the row's
  // alignment.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(&row + 1) - expected, alignof(Row)) << Row::kFieldNames;
}

TEST(TableFormat, EachRowListsAllItsFieldsInOrder) {
  []<class... Rows>(Rows...) { (ExpectFieldsInDeclarationOrder<Rows>(), ...); }(
      Attendance(), Character(), ChatData(), Credit(), End(), Events(), Gallery(), Information(), Item(), Lobby(),
      Notification(), Prologue(), SettingValue(), SideSetting(), SourceList(), Stat(), StoreProduct(), TextRow());
}

TEST(TableFiles, AreNamedInLoadingOrder) {
  const std::vector<std::string> all = table_files::All();
  ASSERT_EQ(all.size(), 102u);
  // The indexes sit at the edges of the groups: 3 + 22 chapters gives 25, and 20 side stories more
  // gives 45, where their texts begin.
  EXPECT_THAT((std::array{all[3], all[25], all[45], all[86]}),
              ElementsAre("ChatData1", "SideStory1", "Chat1KOR", "SideStory20KOR"));
  EXPECT_EQ(table_files::Common().size(), 17u);
}

}  // namespace
