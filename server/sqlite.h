// The little of SQLite that the backend needs: a connection that keeps its prepared statements, and transactions.
// Errors are thrown as std::runtime_error. A connection is used by one thread at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class Sqlite {
 public:
  class Row {
   public:
    explicit Row(sqlite3_stmt* statement) : statement(statement) {}
    // Valid until the row's callback returns.
    std::string_view operator[](int column) const;

   private:
    sqlite3_stmt* statement;
  };

  // Opens the file, creating it readable by its owner alone, and runs `schema`.
  Sqlite(const std::filesystem::path& file, const char* schema);
  ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // `sql` is a literal: its address names the prepared statement.
  void Run(const char* sql, std::initializer_list<std::string_view> arguments = {},
           const std::function<void(Row)>& onRow = {});
  // Commits what `work` does, or nothing of it when it throws.
  void Transaction(const std::function<void()>& work);
  // The rows that the last statement inserted, changed or deleted.
  int Changes() const;

 private:
  sqlite3* connection = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements;
};

}  // namespace backend
