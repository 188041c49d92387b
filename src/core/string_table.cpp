/*
 * Turns an id into text by finding the row in its table and picking the column of the language set
 * at that moment. Lang and BaseDBLang share one path that yields "" for an absent row, while
 * ChatLang names the id instead. GetChatData hands out the row itself, so its caller has to test
 * it.
 */
#include "core/string_table.h"

#include "core/core.h"
#include "data/tables/table.h"

namespace {

// The reference points into the row. The look-ups copy the text into their result while they still
// hold that row.
const std::string& InCurrentLanguage(const TextRow& row) {
  switch (Core::System().OptionSetting().LanguageSetting()) {
    case Languages::KOR:
      return row.kor;
    case Languages::JPN:
      return row.jpn;
    case Languages::CNT:
      return row.cnt;
    case Languages::PRT:
      return row.prt;
    case Languages::GER:
      return row.ger;
    case Languages::FRE:
      return row.fre;
    case Languages::RUS:
      return row.rus;
    case Languages::ESP:
      return row.esp;
    case Languages::IDN:
      return row.idn;
    case Languages::THA:
      return row.tha;
    case Languages::VNM:
      return row.vnm;
    case Languages::TUR:
      return row.tur;
    case Languages::CNS:
      return row.cns;
    // A language without a case above gets English. An empty cell in a listed language does not:
    // it is returned as "".
    default:
      return row.eng;
  }
}

std::string TextOrEmpty(const RowRef<TextRow>& row) { return row ? InCurrentLanguage(*row) : ""; }

}  // namespace

std::string Lang(int id) { return TextOrEmpty(Table::Language().Find(id)); }

std::string BaseDBLang(int id) { return TextOrEmpty(Table::BaseDB().Find(id)); }

std::string ChatLang(int rowId) {
  const RowRef<ChatLanguage> row = Table::ChatLanguage().Find(rowId);
  return row ? InCurrentLanguage(*row) : fmt::format("characterId:{} / Not Contain in Table.ChatLanguage!!", rowId);
}

RowRef<ChatData> GetChatData(int rowId) { return Table::ChatData().Find(rowId); }
