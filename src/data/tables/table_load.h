// Reads table files into the registry: first in, first out, one file per frame.
#pragma once

#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

class TableLoad : public Component {
 public:
  // The folder that the download stores the tables in.
  static std::filesystem::path DATA_PATH();
  // Where a table is read from. The names are those of table_files.h.
  static std::filesystem::path PathOf(std::string_view table);
  static bool HasTable(std::string_view table);

  // Registers the rows of one file at once. A damaged or repeated row is logged and ends the file; those before it
  // stay. False then.
  static bool ReadTable(std::string_view table, std::string_view bytes);
  static void ClearChatDataTables();
  // Empties the table that the file feeds.
  static void ClearTable(std::string_view table);

  // Queues the table's file; one that is missing has no rows. Throws for a name that is no table.
  void Load(std::string table, Action onRead = {});
  int JobCount() const { return static_cast<int>(jobs.size()); }
  // Whether the file was damaged when it was last read; its table then lacks the rows from there on.
  bool IsDamaged(std::string_view table) const { return damaged.contains(table); }
  // For a file that read well but holds what it should not; as a damaged read, it has the tables downloaded again.
  void MarkDamaged(std::string_view table, std::string_view reason);
  // Called each time the queue has stayed empty for a second.
  void SetCallBack(Action callback) { readComplete = std::move(callback); }

 private:
  struct ReadJobData {
    std::string table;
    Action onRead;
  };

  Routine DoRead();
  void DoCacheData(std::string key) { dataCaching.insert(std::move(key)); }
  bool DoCheckCacheData(const std::string& key) const { return dataCaching.contains(key); }

  std::deque<ReadJobData> jobs;
  std::set<std::string> dataCaching;
  std::set<std::string, std::less<>> damaged;
  RoutineHandle working;
  Action readComplete;
};
