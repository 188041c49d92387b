// The saved chat history, and the memo of the options that have been paid for.
#include <algorithm>

#include "data/save/data_manager.h"
#include "data/save/save_keys.h"
#include "data/tables/data_base_manager.h"
#include "data/tables/table_format.h"

using namespace save_keys;

namespace qirn::util {
namespace {

// Row 12 with option 1 gives "12_1". The "_" keeps pairs apart that would otherwise read alike,
// such as 1 with 23 and 12 with 3.
std::string PaidOptionKey(int rowId, int selectIndex) { return fmt::format("{}_{}", rowId, selectIndex); }

}  // namespace

void DataManager::SaveChatData(const ChatHistory& history) {
  // The entries follow each other without a count or field names. StoredChatData has to read the
  // same fields in the same order and types, or saved histories are misread.
  TableWriter writer;
  for (const SavedChatData& entry : history) {
    writer.Write(entry.id);
    writer.Write(entry.height);
    writer.Write(entry.isName);
  }
  History().SetString(kChatDataList, writer.Bytes());
}

ChatHistory DataManager::StoredChatData() {
  const std::string bytes = History().GetString(kChatDataList);
  ChatHistory history;
  try {
    // With no count stored, the end of the bytes ends the list.
    for (TableReader reader(bytes); !reader.AtEnd();) {
      SavedChatData entry;
      reader.Read(entry.id);
      reader.Read(entry.height);
      reader.Read(entry.isName);
      // Added only when all three fields were read, so damaged data loses the broken entry and
      // what follows, while the entries before it are kept.
      history.push_back(entry);
    }
  } catch (const TableFormatError& error) {
    LogWarning("The saved chat history is cut short: {}", error.what());
  }
  return history;
}

ChatHistory DataManager::LoadChatData() const {
  // Entries at the end that carry the current `id` are dropped first; the same id further up
  // stays.
  ChatHistory history = StoredChatData();
  while (!history.empty() && history.back().id == id) history.pop_back();
  // Whole-number division gives an entry's chapter: if the span were 1000, id 3012 would belong to
  // chapter 3. A single entry of another chapter discards the whole history.
  if (std::ranges::any_of(history, [this](const SavedChatData& entry) { return entry.id / RowIdSpan() != Chapter(); }))
    history.clear();
  return history;
}

ChatHistory DataManager::CalcVnLogData(const ChatHistory& history) {
  ChatHistory backlog;
  for (const SavedChatData& entry : history) {
    const RowRef<ChatData> row = Table::ChatData().Find(entry.id);
    // Left out are entries whose row is not in the table, name entries and rows of a type that the
    // log does not take. The rest keep their order.
    if (row && !entry.isName && DataBaseManager::IsVnAddLogType(row->type)) backlog.push_back(entry);
  }
  return backlog;
}

bool DataManager::HasPaidOptions() const { return PaidOptions().Exists(); }

std::vector<std::string> DataManager::PaidOptionKeys() { return PaidOptions().Keys(); }

bool DataManager::GetUseItemData(int rowId, int selectIndex) const {
  return PaidOptions().GetBool(PaidOptionKey(rowId, selectIndex));
}

void DataManager::SetUseItemData(int rowId, int selectIndex, bool isFbSave) {
  // An option already marked is neither written nor mirrored again, so repeated calls do no harm.
  if (GetUseItemData(rowId, selectIndex)) return;
  const std::string key = PaidOptionKey(rowId, selectIndex);
  PaidOptions().SetBool(key, true);
  // The mirror is given the same key that was just stored.
  Mirror(isFbSave, &ProgressMirror::SaveIsUseItem, key);
}

}  // namespace qirn::util
