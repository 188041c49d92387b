/*
 * Stores typed values in one SQLite table and tells a damaged file from other failures. The
 * constructor creates the file, opens it, sets it up and prepares the two statements that `Write`
 * uses again and again. Results of SQLite calls go through `Check`, which turns an error into one
 * of two exceptions, and the caller decides by their type whether to set the file aside. A
 * database must be closed before it is set aside.
 */
#include "engine/storage/save_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

inline namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a statement waits for a lock that another connection holds before it fails as busy.
constexpr int kBusyMilliseconds = 500;

// Stored with each value.
enum class StoredType { Bool = 0, Int = 1, Float = 2, String = 3, DateTime = 4 };

// SQLite would make the file readable by all; its journal takes the permissions of the database.
void CreateOwnerOnly(const fs::path& file) {
  // An existing file keeps the permissions it has.
  if (fs::exists(file)) return;
  fs::create_directories(file.parent_path());
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) throw std::system_error(errno, std::generic_category());
  ::close(descriptor);
}

std::string ColumnBytes(sqlite3_stmt* row, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
  // SQLite gives a null pointer for an empty blob as well as for NULL; both become an empty
  // string.
  return bytes ? std::string(bytes, sqlite3_column_bytes(row, column)) : std::string();
}

std::optional<SaveValue> ColumnValue(sqlite3_stmt* row, StoredType type, int column) {
  switch (type) {
    case StoredType::Bool:
      return sqlite3_column_int(row, column) != 0;
    case StoredType::Int:
      return sqlite3_column_int(row, column);
    case StoredType::Float:
      return static_cast<float>(sqlite3_column_double(row, column));
    case StoredType::String:
      return ColumnBytes(row, column);
    case StoredType::DateTime:
      return DateTime::FromUnixSeconds(sqlite3_column_double(row, column));
  }
  // Reached when the stored number is none of the enumerators, such as 9. `ReadAll` treats that as
  // damage.
  return std::nullopt;
}

// Binds the value as parameter 3 and its type as parameter 2; `Write` has bound the key as
// parameter 1. The int 7, for example, gives 7 for the value and 1 for the type. The type is bound
// only if the value was, so the first error is the one returned.
struct ValueBinder {
  sqlite3_stmt* statement;

  int operator()(bool value) const { return Typed(StoredType::Bool, sqlite3_bind_int(statement, 3, value)); }
  int operator()(int value) const { return Typed(StoredType::Int, sqlite3_bind_int(statement, 3, value)); }
  int operator()(float value) const { return Typed(StoredType::Float, sqlite3_bind_double(statement, 3, value)); }
  int operator()(const std::string& value) const {
    // SQLite keeps the pointer and makes no copy, so the string must live until the statement has
    // run, which `Write` does before it returns. As a blob, the string may hold zero bytes.
    return Typed(StoredType::String, sqlite3_bind_blob64(statement, 3, value.data(), value.size(), SQLITE_STATIC));
  }
  int operator()(DateTime value) const {
    return Typed(StoredType::DateTime, sqlite3_bind_double(statement, 3, value.UnixSeconds()));
  }
  int Typed(StoredType type, int result) const {
    return result == SQLITE_OK ? sqlite3_bind_int(statement, 2, static_cast<int>(type)) : result;
  }
};

}  // namespace

// The statements are declared after the connection, so they are finalized before it closes.
void SaveDatabase::Closer::operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
void SaveDatabase::Closer::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

SaveDatabase::SaveDatabase(const fs::path& file) {
  CreateOwnerOnly(file);
  sqlite3* handle = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // SQLite usually hands out a handle even when opening fails. Owning it before the check gets it
  // closed, and lets `Check` read the message from it.
  connection.reset(handle);
  Check(opened);
  sqlite3_busy_timeout(handle, kBusyMilliseconds);
  // A commit is in the journal when it returns, and the disk is waited for only at checkpoints. A power cut may cost
  // the last commits, but never the file.
  Execute(
      "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA cache_size = -256;"
      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID");
  // Preparing looks up the table, so this must follow its creation.
  upsert = Prepare("INSERT INTO entries VALUES (?1, ?2, ?3) ON CONFLICT (key) DO UPDATE SET type = ?2, value = ?3");
  remove = Prepare("DELETE FROM entries WHERE key = ?1");
}

fs::path SaveDatabase::SetAside(const fs::path& file) {
  std::string aside;
  for (int number = 1; aside.empty() || fs::exists(aside); ++number) {
    // For "a.db" this tries "a.db.damaged-1", then "a.db.damaged-2", until a name is free.
    aside = fmt::format("{}.damaged-{}", file.string(), number);
  }
  // The journal files must take the new name too, since SQLite finds them by the name of the
  // database.
  for (const char* suffix : {"-wal", "-shm", ""}) {
    if (fs::exists(file.string() + suffix)) fs::rename(file.string() + suffix, aside + suffix);
  }
  return aside;
}

std::vector<std::pair<std::string, SaveValue>> SaveDatabase::ReadAll() {
  const Statement check = Prepare("PRAGMA quick_check(1)");
  // The check yields a single row, "ok" or the first problem found.
  Check(sqlite3_step(check.get()));
  if (const std::string verdict = ColumnBytes(check.get(), 0); verdict != "ok") ThrowDamaged(verdict);

  std::vector<std::pair<std::string, SaveValue>> entries;
  const Statement rows = Prepare("SELECT key, type, value FROM entries");
  // `Check` throws on an error, so the loop ends only when the rows are finished, never with a
  // partial list.
  while (Check(sqlite3_step(rows.get())) == SQLITE_ROW) {
    auto value = ColumnValue(rows.get(), static_cast<StoredType>(sqlite3_column_int(rows.get(), 1)), 2);
    if (!value) ThrowDamaged("a value is of no known type");
    entries.emplace_back(ColumnBytes(rows.get(), 0), std::move(*value));
  }
  return entries;
}

void SaveDatabase::Write(const std::string& key, const SaveValue* value) {
  sqlite3_stmt* statement = value ? upsert.get() : remove.get();
  Check(sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC));
  if (value) Check(std::visit(ValueBinder{statement}, *value));
  // The result can be ignored here, because `sqlite3_reset` returns the error of the last step.
  // The reset also readies the statement for the next key and ends its hold on the database.
  sqlite3_step(statement);
  Check(sqlite3_reset(statement));
}

int SaveDatabase::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
  // Copied at once, since later calls on the connection may overwrite the text.
  const std::string reason = sqlite3_errmsg(connection.get());
  // Our statements are fixed, so a plain SQL error means that the file's format or tables are not ours.
  if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR) ThrowDamaged(reason);
  throw std::runtime_error(reason);
}

void SaveDatabase::Execute(const char* sql) { Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

SaveDatabase::Statement SaveDatabase::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
  return Statement(statement);
}

void SaveDatabase::ThrowDamaged(const std::string& reason) const {
  // Closing must leave the file and its journal as they are.
  sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  throw DamagedSave(reason);
}

}  // namespace engine
