// Every loaded table: `Table::Item().Find(3)`, `for (const Stat& stat : Table::Stat())`.
// ChatData and ChatLanguage hold the loaded chapter only; the others are filled once per run.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"

namespace Table {

RowTable<::Attendance>& Attendance();
RowTable<::BaseDB>& BaseDB();
RowTable<::Character>& Character();
RowTable<::ChatData>& ChatData();
RowTable<::ChatLanguage>& ChatLanguage();
RowTable<::Credit>& Credit();
RowTable<::End>& End();
RowTable<::Events>& Events();
RowTable<::Gallery>& Gallery();
RowTable<::Information>& Information();
RowTable<::Language>& Language();
RowTable<::Notification>& Notification();
RowTable<::Prologue>& Prologue();
RowTable<::SettingValue>& SettingValue();
RowTable<::SourceList>& SourceList();
RowTable<::Item>& Item();
RowTable<::Lobby>& Lobby();
RowTable<::SideSetting>& SideSetting();
RowTable<::Stat>& Stat();
RowTable<::StoreProduct>& StoreProduct();

}  // namespace Table
