/*
 * Queues table files on the loader and keeps two indexes beside the script table, so that the
 * music or background at a row is found without scanning the whole script. A load stores its
 * callback in onLoaded, hooks the loader and then queues its files; completion takes the callback
 * out and runs it. Script rows have to enter through AddChatData, where the indexes are fed.
 * Chapter numbers are read as side stories or chapters by the span in Define::DIGIT_VAR() at the
 * time of the call, so it must not change between a load and the questions about it.
 */
#include "data/tables/data_base_manager.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/define.h"

namespace {

constexpr double kBaseDBSeconds = 1;

// Where each loaded chapter changes its music or its background.
class ChangeIndex {
 public:
  // When both slots match, the first one wins. A row number noted before keeps its first value and
  // is not appended again.
  void Note(const ChatData& row, Parameter wanted) {
    if (row.param1 != wanted && row.param2 != wanted) return;
    if (noted.insert(row.num).second)
      byChapter[ChapterKey(row.num)].push_back({row.num, row.param1 == wanted ? row.value1 : row.value2});
  }

  // With changes at rows 10 and 40 of a chapter, row 25 gets the value of 10 and row 40 its own.
  // The early break relies on the chapter's rows ascending.
  std::string ValueAt(int rowId) const {
    const auto chapter = byChapter.find(ChapterKey(rowId));
    if (chapter == byChapter.end()) return "";
    std::string_view inForce;
    for (const Change& change : chapter->second) {
      if (change.rowId <= rowId) inForce = change.value;
      if (change.rowId >= rowId) break;
    }
    return std::string(inForce);
  }

 private:
  struct Change {
    int rowId;
    std::string value;
  };

  // Not the chapter's number, which side story 1 shares with chapter 1.
  static int ChapterKey(int rowId) { return DataBaseManager::GetChatFirstId(rowId); }

  std::map<int, std::vector<Change>> byChapter;  // each in file order
  std::unordered_set<int> noted;
};

struct ScriptIndexes {
  ChangeIndex music, background;
};

bool IsSideStory() { return Define::DIGIT_VAR() == table_files::kSideStorySpan; }

}  // namespace

void DataBaseManager::Init() {
  if (!tableLoad) tableLoad = Object().Get<TableLoad>();
  if (!tableLoad) tableLoad = Object().Add<TableLoad>();
}

TableLoad& DataBaseManager::GetTableLoad() {
  Init();
  return *tableLoad;
}

void DataBaseManager::BaseDBLoad() { StartRoutine(BaseDBLoadCor()); }

Routine DataBaseManager::BaseDBLoadCor() {
  // Shared by the coroutine and the loader's callback, so the flag outlives whichever of them ends
  // first.
  const auto isRead = std::make_shared<bool>(false);
  GetTableLoad().Load(std::string(table_files::kBuiltIn), [isRead] { *isRead = true; });
  // Both waits must pass: a fast read still takes this long, and a slow one holds the flag back
  // until it is done.
  co_await Seconds(kBaseDBSeconds);
  co_await Until([isRead] { return *isRead; });
  isBaseDBLoad = true;
}

// Emptied first, so that a load after mending the files replaces what the damaged ones gave.
void DataBaseManager::CommDBLoad(Action callback) {
  // Hooked before the first file is queued, so that no completion can come before its callback is
  // in place.
  AwaitLoad(std::move(callback));
  for (const std::string& table : table_files::Common()) {
    TableLoad::ClearTable(table);
    GetTableLoad().Load(table);
  }
}

bool DataBaseManager::IsCommonDBDamaged() {
  return std::ranges::any_of(table_files::Common(),
                             [this](const std::string& table) { return GetTableLoad().IsDamaged(table); });
}

bool DataBaseManager::IsChapterDamaged(int chapter) {
  return GetTableLoad().IsDamaged(table_files::Script(chapter, IsSideStory())) ||
         GetTableLoad().IsDamaged(table_files::Lines(chapter, IsSideStory()));
}

void DataBaseManager::ChapterDataLoad(int chapter, Action callback) {
  const std::string script = table_files::Script(chapter, IsSideStory());
  if (!TableLoad::HasTable(script)) throw std::invalid_argument(script + " is not found");

  // With a span of 1000 and a first number of 1, chapter 3 would start at row 3001. That row
  // alone, present in both tables, counts as the chapter being loaded.
  const int firstRow = chapter * Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM;
  if (Table::ChatData().Contains(firstRow) && Table::ChatLanguage().Contains(firstRow)) {
    // No file is queued on this path, so a callback still waiting is taken out here and run after
    // the caller's own.
    const Action pending = std::exchange(onLoaded, nullptr);
    Call(callback);
    Call(pending);
    return;
  }

  const std::string lines = table_files::Lines(chapter, IsSideStory());
  AwaitLoad([this, firstRow, script, lines, callback = std::move(callback)] {
    // Comes before the callback, which can then already see through IsChapterDamaged that a file
    // held the wrong rows.
    CheckFirstRow(firstRow, script, lines);
    Guarded("the end of a chapter load", [&] { Call(callback); });
    isChapterDBLoad = true;
  });
  GetTableLoad().Load(script);
  GetTableLoad().Load(lines);
}

// A file that reads well may still hold another chapter's rows, or none: the story would stop at once without a word.
void DataBaseManager::CheckFirstRow(int firstRow, const std::string& script, const std::string& lines) {
  const auto check = [&](const std::string& file, bool hasRow) {
    // A file already marked keeps its first reason.
    if (!hasRow && !GetTableLoad().IsDamaged(file))
      GetTableLoad().MarkDamaged(file, fmt::format("it has no row {}", firstRow));
  };
  check(script, Table::ChatData().Contains(firstRow));
  check(lines, Table::ChatLanguage().Contains(firstRow));
}

void DataBaseManager::AwaitLoad(Action callback) {
  onLoaded = std::move(callback);
  GetTableLoad().SetCallBack(Tie(this, &DataBaseManager::DoCompleteLoadTable));
}

// Taken out before the call, as the callback may start the next load.
void DataBaseManager::DoCompleteLoadTable() { Call(std::exchange(onLoaded, nullptr)); }

bool DataBaseManager::HasChapter(int chapter) {
  return TableLoad::HasTable(table_files::Script(chapter, IsSideStory()));
}

int DataBaseManager::GetLastChapterID() { return table_files::kChapterCount; }

// With a span of 1000 and a first number of 1, row 3057 gives 3057 - 57 + 1 = 3001.
int DataBaseManager::GetChatFirstId(int rowId) {
  return rowId - rowId % Define::DIGIT_VAR() + Define::CHAPTER_FIRST_NUM;
}

void DataBaseManager::AddChatData(ChatData row) {
  RowTable<ChatData>& script = Table::ChatData();
  if (script.Contains(row.num)) return;
  ScriptIndexes& indexes = Local<ScriptIndexes>();
  // Both indexes read the row before it is moved into the table; after the move its strings could
  // be empty.
  indexes.music.Note(row, Parameter::BGM);
  indexes.background.Note(row, Parameter::Background);
  script.Add(std::move(row));
}

std::string DataBaseManager::GetBgm(int rowId) { return Local<ScriptIndexes>().music.ValueAt(rowId); }

std::string DataBaseManager::GetBgImage(int rowId) { return Local<ScriptIndexes>().background.ValueAt(rowId); }

bool DataBaseManager::IsVnAddLogType(NodeType type) {
  using enum NodeType;
  constexpr NodeType kLogged[] = {VnSystemMessage, VnTalkBox, VnMonolog,     VnMonologMini,  VnCharacter,
                                  NormalDialog,    Monolog,   SystemMessage, SystemMessage2, NormalDialog_Focused};
  return std::ranges::find(kLogged, type) != std::end(kLogged);
}
