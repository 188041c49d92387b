// The SQLite database behind one save file: a table of keys, types and values. For the engine's own use.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/save_file.h"

struct sqlite3;
struct sqlite3_stmt;

inline namespace engine {

struct DamagedSave : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Operations throw `DamagedSave` for a file whose contents are wrong, and std::runtime_error for any other failure.
class SaveDatabase {
 public:
  // Creates the file if need be.
  explicit SaveDatabase(const std::filesystem::path& file);

  // Renames a closed database, with its journal, to a name that nothing has yet, and returns that.
  static std::filesystem::path SetAside(const std::filesystem::path& file);

  std::vector<std::pair<std::string, SaveValue>> ReadAll();
  // None removes the key.
  void Write(const std::string& key, const SaveValue* value);
  // A transaction that is not committed ends with the object.
  void Begin() { Execute("BEGIN IMMEDIATE"); }
  void Commit() { Execute("COMMIT"); }

 private:
  struct Closer {
    void operator()(sqlite3* handle) const;
    void operator()(sqlite3_stmt* handle) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  int Check(int result) const;
  void Execute(const char* sql);
  Statement Prepare(const char* sql);
  [[noreturn]] void ThrowDamaged(const std::string& reason) const;

  std::unique_ptr<sqlite3, Closer> connection;
  Statement upsert;
  Statement remove;
};

}  // namespace engine
