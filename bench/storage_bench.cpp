// A save write beside its floor, a bare SQLite upsert with the same journal, in files of 10 and 10,000 keys.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "engine/engine.h"
#include "engine/storage/save_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_calendar.h"

namespace {

std::vector<std::string> Keys(const benchmark::State& state) {
  std::vector<std::string> keys;
  for (int i = 0; i < state.range(0); ++i) keys.push_back(fmt::format("ItemData_{}", i));
  return keys;
}

// The folder is declared first, so it is removed last, after the database in it has been closed.
void SaveWriteFloor(benchmark::State& state) {
  const test::TempDir folder;
  const std::vector<std::string> keys = Keys(state);
  sqlite3* database = nullptr;
  sqlite3_open((folder / "floor.db").c_str(), &database);
  const auto execute = [&](const char* sql) { sqlite3_exec(database, sql, nullptr, nullptr, nullptr); };
  execute(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE t (k TEXT PRIMARY KEY, v) WITHOUT ROWID");
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(database, "INSERT INTO t VALUES (?1, ?2) ON CONFLICT (k) DO UPDATE SET v = ?2", -1, &upsert,
                     nullptr);
  int count = 0;
  const auto write = [&] {
    // The count picks the key and is then raised to give the value: with 10 keys, the 12th write
    // puts 12 under keys[1]. SQLITE_STATIC makes SQLite keep the pointer without copying, which
    // holds because the keys outlive the statement.
    sqlite3_bind_text(upsert, 1, keys[count % keys.size()].c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++count);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  };

  // Filling in one transaction spares a commit per key. The timed writes come after COMMIT, so
  // each is a transaction of its own, and each updates a key that exists.
  execute("BEGIN");
  while (count < std::ssize(keys)) write();
  execute("COMMIT");
  for (auto _ : state) write();
  // Goes before the close, which SQLite refuses while a statement is open.
  sqlite3_finalize(upsert);
  sqlite3_close(database);
}
BENCHMARK(SaveWriteFloor)->Arg(10)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

void SaveWrite(benchmark::State& state) {
  const test::TempDir folder;
  const Engine engine({.display = {.headless = true},
                       .dataFolder = folder.Path(),
                       .manualClock = true,
                       .calendarStart = test::calendar::UnixNow()});
  const std::vector<std::string> keys = Keys(state);
  SaveFile& file = SaveFile::Open("Bench");
  int count = 0;
  const auto write = [&] {
    const std::string& key = keys[count % keys.size()];
    file.SetInt(key, ++count);
  };

  {
    // The batch covers the filling only; its scope must end before the timed loop, or the writes
    // there would fall inside it.
    const SaveBatch batch;
    while (count < std::ssize(keys)) write();
  }
  for (auto _ : state) write();
}
BENCHMARK(SaveWrite)->Arg(10)->Arg(10'000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
