/*
 * Copies the table rows into a map under trimmed keys, so stray spaces in the table do not hide a
 * setting. Every typed read goes through Find, which returns a copy.
 */
#include "core/setting.h"

#include "core/text_parsing.h"
#include "data/tables/table.h"
#include "engine/os/log.h"

namespace CoreSystem {

void Setting::Init() {
  values.clear();
  for (const SettingValue& row : Table::SettingValue()) {
    const std::string key(Trim(row.key));
    if (!values.emplace(key, SecuredSettingValue{std::string(key), row.intValue, row.floatValue, row.stringValue})
             .second)
      LogError("The setting {} is given twice", key);
  }
}

int Setting::GetDefaultTicket() const {
  // Asking Contains first makes an absent setting a quiet 0 instead of a logged error.
  return Contains(USER_TICKET_DEFAULT_AMOUNT) ? ToInt(USER_TICKET_DEFAULT_AMOUNT) : 0;
}

int Setting::GetDefaultGem() const { return Contains(USER_COIN_DEFAULT_AMOUNT) ? ToInt(USER_COIN_DEFAULT_AMOUNT) : 0; }

SecuredSettingValue Setting::Find(std::string_view key) const {
  if (const auto found = values.find(key); found != values.end()) return found->second;
  LogError("The setting {} is missing", key);
  return {};
}

}  // namespace CoreSystem
