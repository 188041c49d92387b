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

template <auto GetTable>
void ReadUniqueRows(std::string_view bytes) {
  auto& table = GetTable();
  using Row = std::remove_cvref_t<decltype(table.At(0))>;
  ReadRows<Row>(bytes, [&](Row&& row) {
    const int key = row.NUM();
    if (!table.Add(std::move(row))) throw TableFormatError(fmt::format("the key {} is used twice", key));
  });
}

// A chapter may be loaded over itself, so in these two a repeated key is skipped.
void ReadScript(std::string_view bytes) { ReadRows<ChatData>(bytes, DataBaseManager::AddChatData); }

void ReadLines(std::string_view bytes) {
  ReadRows<ChatLanguage>(bytes, [&table = Table::ChatLanguage()](ChatLanguage&& row) { table.Add(std::move(row)); });
}

const std::map<std::string, Parser, std::less<>>& Parsers() {
  static const auto parsers = [] {
    std::map<std::string, Parser, std::less<>> byName = {
        {"Attendance", ReadUniqueRows<Table::Attendance>},
        {"BaseDB", ReadUniqueRows<Table::BaseDB>},
        {"Character", ReadUniqueRows<Table::Character>},
        {"Credit", ReadUniqueRows<Table::Credit>},
        {"End", ReadUniqueRows<Table::End>},
        {"Events", ReadUniqueRows<Table::Events>},
        {"Gallery", ReadUniqueRows<Table::Gallery>},
        {"Information", ReadUniqueRows<Table::Information>},
        {"LanguageKOR", ReadUniqueRows<Table::Language>},
        {"Notification", ReadUniqueRows<Table::Notification>},
        {"Prologue", ReadUniqueRows<Table::Prologue>},
        {"SettingValue", ReadUniqueRows<Table::SettingValue>},
        {"SourceList", ReadUniqueRows<Table::SourceList>},
        {"Item", ReadUniqueRows<Table::Item>},
        {"Lobby", ReadUniqueRows<Table::Lobby>},
        {"SideSetting", ReadUniqueRows<Table::SideSetting>},
        {"Stat", ReadUniqueRows<Table::Stat>},
        {"StoreProduct", ReadUniqueRows<Table::StoreProduct>},
    };
    for (bool isSide : {false, true}) {
      for (int number = 1; number <= (isSide ? table_files::kSideStoryCount : table_files::kChapterCount); ++number) {
        byName[table_files::Script(number, isSide)] = ReadScript;
        byName[table_files::Lines(number, isSide)] = ReadLines;
      }
    }
    return byName;
  }();
  return parsers;
}

Parser ParserOf(std::string_view table) {
  const auto found = Parsers().find(table);
  if (found == Parsers().end()) throw std::invalid_argument(fmt::format("{} is not found", table));
  return found->second;
}

}  // namespace

std::filesystem::path TableLoad::DATA_PATH() { return Engine::Current().Options().dataFolder; }

std::filesystem::path TableLoad::PathOf(std::string_view table) {
  const bool isBuiltIn = table == table_files::kBuiltIn;
  return (isBuiltIn ? Engine::Current().Options().assetsFolder : DATA_PATH()) / table_files::FileName(table);
}

bool TableLoad::HasTable(std::string_view table) { return Parsers().contains(table); }

void TableLoad::ReadTable(std::string_view table, std::string_view bytes) {
  try {
    ParserOf(table)(bytes);
  } catch (const TableFormatError& error) {
    LogError("{} is damaged: {}", PathOf(table).string(), error.what());
    // Without the version file, the next start downloads the tables again.
    std::error_code ignored;
    std::filesystem::remove(DATA_PATH() / table_files::kVersionFile, ignored);
  }
}

void TableLoad::ClearChatDataTables() {
  Table::ChatData().Clear();
  Table::ChatLanguage().Clear();
}

void TableLoad::Load(std::string table, Action onRead) {
  ParserOf(table);
  jobs.push_back({std::move(table), std::move(onRead)});
  if (!working) working = StartRoutine(DoRead());
}

Routine TableLoad::DoRead() {
  while (!jobs.empty()) {
    co_await NextFrame();
    const ReadJobData job = std::move(jobs.front());
    jobs.pop_front();
    ReadTable(job.table, ReadFile(PathOf(job.table)).value_or(""));
    Call(job.onRead);
    if (jobs.empty()) co_await Seconds(kQuietSeconds);
  }
  // First, so that the callback can start another load.
  working = nullptr;
  Call(Action(readComplete));
}
