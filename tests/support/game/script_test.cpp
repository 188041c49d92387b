/*
 * Puts rows written in a test into the game's own tables and opens a chat screen on them. Each
 * ScriptRow becomes an entry in the chat table and one in the language table under the same full
 * id, with its line used for all four languages. Ids are translated on the way in by FullRowId and
 * on the way out by CurrentRow, so that tests can keep to short numbers. DataManager has to exist
 * before any of this is called.
 */
#include "tests/support/game/script_test.h"

#include "core/app_main.h"
#include "data/tables/table.h"
#include "data/tables/table_load.h"
#include "online/assets/addressable_manager.h"

namespace test {
namespace {

constexpr int kShortIds = 10000;

ChatData ToChatData(const ScriptRow& row, int following) {
  std::vector<CommandSlot> slots = row.slots;
  // Pads a row with fewer slots with empty ones, so that the fixed indices below exist.
  slots.resize(ChatData::kSlotCount);
  ChatData data{.num = FullRowId(row.num),
                .position = row.position,
                .type = row.type,
                .thumbnail = row.thumbnail,
                .nameCode = row.nameCode,
                .selectIndexRandom = row.selectIndexRandom,
                .delay = row.delay};
  const auto fields = [](const CommandSlot& slot) { return std::tie(slot.command, slot.param, slot.value); };
  std::tie(data.command1, data.param1, data.value1) = fields(slots[0]);
  std::tie(data.command2, data.param2, data.value2) = fields(slots[1]);
  std::tie(data.command3, data.param3, data.value3) = fields(slots[2]);
  std::tie(data.command4, data.param4, data.value4) = fields(slots[3]);
  // A row without `next` leads to `following`; a row with several keeps them in order.
  for (const int next : row.next.empty() ? std::vector{following} : row.next)
    data.nextIndices.push_back(FullRowId(next));
  return data;
}

}  // namespace

// Adds the span to ids from 1 to 9999. Zero, which ends the flow, and ids of 10000 or more pass
// unchanged, so a full id may be given as well.
int FullRowId(int num) { return num > 0 && num < kShortIds ? DataManager::Ins()->RowIdSpan() + num : num; }

int CurrentRow() {
  const DataManager& save = *DataManager::Ins();
  return save.Chapter() == 1 ? save.Id() - save.RowIdSpan() : save.Id();
}

void WaitForRow(int num, float mostSeconds) {
  WaitUntil(fmt::format("row {}", num), [num] { return CurrentRow() == num; }, mostSeconds);
}

// An empty script throws here, at the first row, before the tables are touched.
void StartScript(const std::vector<ScriptRow>& rows) { StartScript(rows, FullRowId(rows.at(0).num)); }

void StartScript(const std::vector<ScriptRow>& rows, std::optional<int> rowId) {
  qirn::ui::GameUIComponent& hub = *qirn::ui::GameUIComponent::Ins();
  // Hides the old chat screen before the rows that it plays are cleared away.
  if (hub.chatUIComponent) hub.chatUIComponent->SetActive(false);

  TableLoad::ClearChatDataTables();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string& line = rows[i].line;
    Table::ChatData().Add(ToChatData(rows[i], i + 1 < rows.size() ? rows[i + 1].num : 0));
    Table::ChatLanguage().Add({.num = FullRowId(rows[i].num), .kor = line, .eng = line, .prt = line, .idn = line});
  }
  if (rowId) {
    DataManager::Ins()->SetId(*rowId);
    DataManager::Ins()->SaveChatDataWithEmptyData();
  }
  // Rows and saved id must be in place by now, since the new chat screen starts from them.
  AppMain::Ins()->SetChapterNumList();
  AddressableManager::Ins()->CreateChatUI();
  hub.InitChatUI();
}

}  // namespace test
