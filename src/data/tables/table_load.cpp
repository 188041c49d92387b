/*
 * Turns the bytes of table files into rows of the registry. A map from file name to a pair of
 * functions, one that parses and one that clears, decides which table a file feeds. Load checks a
 * name against that map and queues it; a single routine takes the jobs off the queue and hands
 * each file's bytes to ReadTable. A format error ends there: it is logged and costs the version
 * file, while the routine notes the table in `damaged` and goes on with the next job.
 */
#include "data/tables/table_load.h"

#include <fmt/core.h>

#include <map>

#include "data/tables/data_base_manager.h"
#include "data/tables/table_files.h"
#include "data/tables/table_format.h"
#include "engine/engine.h"
#include "engine/storage/files.h"

namespace {

constexpr double kQuietSeconds = 1;

using Parser = void (*)(std::string_view bytes);
struct Reader {
  Parser parse;
  void (*clear)();
};

template <auto GetTable>
void ClearRows() {
  GetTable().Clear();
}

// For tables that must hold each key once. A repeated key counts as damage, so the rows before it
// stay and the rest of the file is dropped. Reading such a table a second time therefore needs a
// ClearTable first, or its first row already fails.
template <auto GetTable>
void ReadUniqueRows(std::string_view bytes) {
  auto& table = GetTable();
  using Row = std::remove_cvref_t<decltype(table.At(0))>;
  ReadRows<Row>(bytes, [&](Row&& row) {
    // Copied out first, because the error message needs the key after the row has been moved from.
    const int key = row.NUM();
    if (!table.Add(std::move(row))) throw TableFormatError(fmt::format("the key {} is used twice", key));
  });
}

// A chapter may be loaded over itself, so in these two a repeated key is skipped.
void ReadScript(std::string_view bytes) { ReadRows<ChatData>(bytes, DataBaseManager::AddChatData); }

void ReadLines(std::string_view bytes) {
  ReadRows<ChatLanguage>(bytes, [&table = Table::ChatLanguage()](ChatLanguage&& row) { table.Add(std::move(row)); });
}

// The table's accessor is a template argument, so both functions carry no state and fit into plain
// function pointers.
template <auto GetTable>
constexpr Reader kUniqueRows{ReadUniqueRows<GetTable>, ClearRows<GetTable>};

const std::map<std::string, Reader, std::less<>>& Readers() {
  static const auto readers = [] {
    std::map<std::string, Reader, std::less<>> byName = {
        {"Attendance", kUniqueRows<Table::Attendance>},
        {"BaseDB", kUniqueRows<Table::BaseDB>},
        {"Character", kUniqueRows<Table::Character>},
        {"Credit", kUniqueRows<Table::Credit>},
        {"End", kUniqueRows<Table::End>},
        {"Events", kUniqueRows<Table::Events>},
        {"Gallery", kUniqueRows<Table::Gallery>},
        {"Information", kUniqueRows<Table::Information>},
        {"LanguageKOR", kUniqueRows<Table::Language>},
        {"Notification", kUniqueRows<Table::Notification>},
        {"Prologue", kUniqueRows<Table::Prologue>},
        {"SettingValue", kUniqueRows<Table::SettingValue>},
        {"SourceList", kUniqueRows<Table::SourceList>},
        {"Item", kUniqueRows<Table::Item>},
        {"Lobby", kUniqueRows<Table::Lobby>},
        {"SideSetting", kUniqueRows<Table::SideSetting>},
        {"Stat", kUniqueRows<Table::Stat>},
        {"StoreProduct", kUniqueRows<Table::StoreProduct>},
    };
    for (bool isSide : {false, true}) {
      for (int number = 1; number <= (isSide ? table_files::kSideStoryCount : table_files::kChapterCount); ++number) {
        // Each script file shares one table, and so does each lines file: clearing any one of them
        // drops the rows of all chapters and side stories loaded so far. With the 18 names above,
        // these 2 × (22 + 20) = 84 make the 102 tables.
        byName[table_files::Script(number, isSide)] = {ReadScript, ClearRows<Table::ChatData>};
        byName[table_files::Lines(number, isSide)] = {ReadLines, ClearRows<Table::ChatLanguage>};
      }
    }
    return byName;
  }();
  return readers;
}

// The invalid_argument thrown here is not a TableFormatError, so it passes through ReadTable to
// the caller: a wrong name is not reported as a damaged file.
const Reader& ReaderOf(std::string_view table) {
  const auto found = Readers().find(table);
  if (found == Readers().end()) throw std::invalid_argument(fmt::format("{} is not found", table));
  return found->second;
}

}  // namespace

std::filesystem::path TableLoad::DATA_PATH() { return Engine::Current().Options().dataFolder; }

std::filesystem::path TableLoad::PathOf(std::string_view table) {
  const bool isBuiltIn = table == table_files::kBuiltIn;
  return (isBuiltIn ? Engine::Current().Options().assetsFolder : DATA_PATH()) / table_files::FileName(table);
}

bool TableLoad::HasTable(std::string_view table) { return Readers().contains(table); }

namespace {

void ReportDamage(std::string_view table, std::string_view reason) {
  LogError("{} is damaged: {}", TableLoad::PathOf(table).string(), reason);
  // Without the version file, the next start downloads the tables again.
  std::error_code ignored;
  // The overload with an error code does not throw. A second damaged table finds the version file
  // already gone, which is no error either.
  std::filesystem::remove(TableLoad::DATA_PATH() / table_files::kVersionFile, ignored);
}

}  // namespace

bool TableLoad::ReadTable(std::string_view table, std::string_view bytes) {
  try {
    ReaderOf(table).parse(bytes);
    return true;
  } catch (const TableFormatError& error) {
    ReportDamage(table, error.what());
    return false;
  }
}

// The mark lasts until a later Load of the same table reads well, which erases it.
void TableLoad::MarkDamaged(std::string_view table, std::string_view reason) {
  ReportDamage(table, reason);
  damaged.emplace(table);
}

void TableLoad::ClearChatDataTables() {
  Table::ChatData().Clear();
  Table::ChatLanguage().Clear();
}

void TableLoad::ClearTable(std::string_view table) { ReaderOf(table).clear(); }

void TableLoad::Load(std::string table, Action onRead) {
  // Called only for its exception, so that a wrong name fails in the caller and not later inside
  // the routine.
  ReaderOf(table);
  jobs.push_back({std::move(table), std::move(onRead)});
  if (!working) working = StartRoutine(DoRead());
}

Routine TableLoad::DoRead() {
  while (!jobs.empty()) {
    co_await NextFrame();
    const ReadJobData job = std::move(jobs.front());
    // The job is off the queue before its file is read, so JobCount leaves it out. Its callback
    // may call Load: `working` is still set, and this loop picks the new job up.
    jobs.pop_front();
    if (ReadTable(job.table, ReadFile(PathOf(job.table)).value_or(""))) {
      damaged.erase(job.table);
    } else {
      damaged.insert(job.table);
    }
    Call(job.onRead);
    // A job queued during this wait keeps the loop going, and the completion callback waits for
    // the next quiet spell.
    if (jobs.empty()) co_await Seconds(kQuietSeconds);
  }
  // First, so that the callback can start another load.
  working = nullptr;
  // A copy is called, so a callback that installs another through SetCallBack does not destroy the
  // function that is running.
  Call(Action(readComplete));
}
