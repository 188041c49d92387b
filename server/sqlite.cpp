/*
 * Runs SQL over one connection and keeps each prepared statement for reuse under the address of
 * its literal. Run prepares on first use, binds the arguments as text, steps through the rows and
 * resets the statement; Transaction wraps such calls in BEGIN and COMMIT. Failures of SQLite are
 * thrown with its own message.
 */
#include "server/sqlite.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

namespace backend {
namespace {

constexpr int kBusyTimeoutMs = 5000;
// In WAL mode a commit is in the operating system's hands when it returns, so it survives the death of the process.
constexpr char kPragmas[] = "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;";

}  // namespace

std::string_view Sqlite::Row::operator[](int column) const {
  // The text is fetched before its length, since the fetch may convert the value. SQL NULL reads
  // as an empty view.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

Sqlite::Sqlite(const std::filesystem::path& file, const char* schema) {
  // SQLite would by default create the file with wider permissions, so it is created first. O_EXCL
  // leaves an existing file as it is.
  if (int created = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600); created >= 0) close(created);
  if (sqlite3_open(file.c_str(), &connection) != SQLITE_OK ||
      sqlite3_busy_timeout(connection, kBusyTimeoutMs) != SQLITE_OK ||
      sqlite3_exec(connection, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(connection, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = fmt::format("cannot open {}: {}", file.string(), sqlite3_errmsg(connection));
    sqlite3_close(connection);
    throw std::runtime_error(message);
  }
}

Sqlite::~Sqlite() {
  for (auto [sql, statement] : statements) sqlite3_finalize(statement);
  sqlite3_close(connection);
}

void Sqlite::Run(const char* sql, std::initializer_list<std::string_view> arguments,
                 const std::function<void(Row)>& onRow) {
  // A failed prepare leaves null here, so the next call tries again. `onRow` must not run the same
  // literal, as it would get this very statement in mid-step.
  sqlite3_stmt*& statement = statements[sql];
  if (!statement && sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(connection));
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> reset(statement, &sqlite3_reset);

  int position = 0;
  for (std::string_view argument : arguments) {
    // A null pointer would bind NULL in place of empty text. SQLITE_STATIC makes no copy, so the
    // arguments must outlive the stepping.
    sqlite3_bind_text(statement, ++position, argument.empty() ? "" : argument.data(), static_cast<int>(argument.size()),
                      SQLITE_STATIC);
  }
  int status = SQLITE_OK;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
    if (onRow) onRow(Row(statement));
  }
  if (status != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(connection));
}

int Sqlite::Changes() const { return sqlite3_changes(connection); }

void Sqlite::Transaction(const std::function<void()>& work) {
  // Takes the write lock at the start, waiting up to 5 seconds for it. Transactions do not nest:
  // an inner BEGIN throws before the try, which leaves the rollback to the outer call.
  Run("BEGIN IMMEDIATE");
  try {
    work();
    Run("COMMIT");
  } catch (...) {
    // Not through Run, whose own exception would replace the one being rethrown.
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace backend
