// Texts by id in the player's language, which is read anew at every look-up.
#pragma once

#include <string>

#include "core/format.h"
#include "data/tables/row_table.h"
#include "data/tables/rows.h"

// A game text; "" when there is none.
std::string Lang(int id);
// A built-in text, there before any download; "" when there is none.
std::string BaseDBLang(int id);
// The line of a script row of the loaded chapter; a placeholder that names the id when there is none.
std::string ChatLang(int rowId);
// A script row of the loaded chapter, or none.
RowRef<ChatData> GetChatData(int rowId);

namespace Manager {

// The same look-ups as records, of which only `content` is set.
class StringTable {
 public:
  Language Lang(int id) const { return {.content = ::Lang(id)}; }
  BaseDB BaseDBLang(int id) const { return {.content = ::BaseDBLang(id)}; }
  ChatLanguage ChatLang(int rowId) const { return {.content = ::ChatLang(rowId)}; }
  RowRef<ChatData> GetChatData(int rowId) const { return ::GetChatData(rowId); }
};

}  // namespace Manager
