#include "data/tables/table.h"

#include "engine/scene/local.h"

// Three tables share a row type, so each gets a holder type of its own to be found by.
#define DEFINE_TABLE(Name)           \
  RowTable<::Name>& Name() {         \
    struct Holder {                  \
      RowTable<::Name> table{#Name}; \
    };                               \
    return Local<Holder>().table;    \
  }

namespace Table {

DEFINE_TABLE(Attendance)
DEFINE_TABLE(BaseDB)
DEFINE_TABLE(Character)
DEFINE_TABLE(ChatData)
DEFINE_TABLE(ChatLanguage)
DEFINE_TABLE(Credit)
DEFINE_TABLE(End)
DEFINE_TABLE(Events)
DEFINE_TABLE(Gallery)
DEFINE_TABLE(Information)
DEFINE_TABLE(Language)
DEFINE_TABLE(Notification)
DEFINE_TABLE(Prologue)
DEFINE_TABLE(SettingValue)
DEFINE_TABLE(SourceList)
DEFINE_TABLE(Item)
DEFINE_TABLE(Lobby)
DEFINE_TABLE(SideSetting)
DEFINE_TABLE(Stat)
DEFINE_TABLE(StoreProduct)

}  // namespace Table
