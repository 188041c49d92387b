// The tables and stories as read from their sources, each row with the place it came from.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/rows.h"
#include "data/tables/table_files.h"
#include "tools/pack/report.h"

namespace pack {

template <class Row>
struct SourceTable {
  struct Entry {
    Row row;
    Place place;
  };

  std::string name;
  std::vector<Entry> entries;
  std::unordered_map<int, std::size_t> indexByKey;

  bool Contains(int key) const { return indexByKey.contains(key); }
  const Row* Find(int key) const { return Contains(key) ? &entries[indexByKey.at(key)].row : nullptr; }

  void Add(Row row, const Place& place, Report& report) {
    const auto [found, isNew] = indexByKey.try_emplace(row.NUM(), entries.size());
    if (isNew) return entries.push_back({std::move(row), place});
    const Place& first = entries[found->second].place;
    report.Error(place, "duplicate key {}, first used at {}:{}", row.NUM(), first.file, first.line);
  }
};

// A chapter or a side story.
struct Story {
  int number = 0;
  bool isSide = false;
  std::string file;
  bool exists = false;
  SourceTable<ChatData> script;
  std::vector<ChatLanguage> lines;  // one for each entry of the script, empty when the row says nothing

  int Span() const { return isSide ? table_files::kSideStorySpan : table_files::kChapterSpan; }
  bool Owns(int rowId) const { return rowId / Span() == number; }
};

struct Content {
  SourceTable<Attendance> attendance{"Attendance"};
  SourceTable<BaseDB> baseDB{"BaseDB"};
  SourceTable<Character> character{"Character"};
  SourceTable<Credit> credit{"Credit"};
  SourceTable<End> end{"End"};
  SourceTable<Events> events{"Events"};
  SourceTable<Gallery> gallery{"Gallery"};
  SourceTable<Information> information{"Information"};
  SourceTable<Item> item{"Item"};
  SourceTable<Language> language{"Language"};
  SourceTable<Lobby> lobby{"Lobby"};
  SourceTable<Notification> notification{"Notification"};
  SourceTable<Prologue> prologue{"Prologue"};
  SourceTable<SettingValue> settingValue{"SettingValue"};
  SourceTable<SideSetting> sideSetting{"SideSetting"};
  SourceTable<SourceList> sourceList{"SourceList"};
  SourceTable<Stat> stat{"Stat"};
  SourceTable<StoreProduct> storeProduct{"StoreProduct"};
  std::vector<Story> stories;  // every chapter, then every side story, written or not

  // The story whose ids include `rowId`, or null.
  const Story* StoryOf(int rowId) const;
};

// Whether a row's line is the name of a picture or clip, and so the same in every language.
bool LineIsAssetName(NodeType type);

Content LoadContent(const std::filesystem::path& sourceDir, Report& report);

// The bytes of every table file, by table name.
std::map<std::string, std::string> EncodeContent(const Content& content);

}  // namespace pack
