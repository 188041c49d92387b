// A named file of typed values under text keys, in the engine's data folder and readable by its owner only. Reads come
// from memory. A write that has returned survives the death of the process; one that fails is reported through
// `SaveFile::OnTrouble`, stays in memory and is tried again with the next write. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/os/date_time.h"
#include "engine/scene/callback.h"

inline namespace engine {

class SaveDatabase;

using SaveValue = std::variant<bool, int, float, std::string, DateTime>;

struct SaveTrouble {
  enum class Kind {
    WriteFailed,  // raised once, until a write to that file has succeeded again
    Damaged,      // the file was set aside under another name, and an empty one takes its place
    Unreadable,   // the file is left as it is, and nothing is written to it in this run
  };
  Kind kind;
  std::string file;
};

class SaveFile {
 public:
  // The same object for the life of the engine, also after `Delete`; on disk it appears with its first write. A name
  // is letters, digits, "_", "-" and "."; any other throws std::invalid_argument.
  static SaveFile& Open(std::string_view name);
  // Raised at the start of the next frame, so a listener added during start-up misses nothing.
  static Event<const SaveTrouble&>& OnTrouble();

  ~SaveFile();

  // An absent key, or a value of another type, gives `fallback`.
  bool GetBool(std::string_view key, bool fallback = false) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  DateTime GetDateTime(std::string_view key, DateTime fallback = {}) const;
  bool HasKey(std::string_view key) const { return values.contains(key); }
  // In no particular order.
  std::vector<std::string> Keys() const;

  void SetBool(std::string_view key, bool value) { Set(key, value); }
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  // Any bytes.
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void SetDateTime(std::string_view key, DateTime value) { Set(key, value); }
  void DeleteKey(std::string_view key);

  // A file exists while it holds a key.
  bool Exists() const { return !values.empty(); }
  // Removes every key, in one step.
  void Delete();
  // Both replace all that `name` held, in one step. They give false, and this file stays, when it does not exist or
  // `name` cannot be written.
  bool CopyTo(std::string_view name);
  bool RenameTo(std::string_view name);

  const std::filesystem::path& Path() const { return path; }
  // False when what the file held as this run opened it is lost to it: the file was damaged, and set aside, or cannot
  // be read at all.
  bool IsReadWhole() const { return !isSetAside && !unreadable; }

 private:
  friend class SaveBatch;

  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  explicit SaveFile(std::string_view name);
  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, SaveValue value);
  void Load();
  void SetAside(std::string_view reason);
  void WriteUnsaved();
  void CommitUnlessBatched();
  bool Commit();
  void Report(SaveTrouble::Kind kind) const;

  std::string name;
  std::filesystem::path path;
  std::unique_ptr<SaveDatabase> database;
  std::unordered_map<std::string, SaveValue, KeyHash, std::equal_to<>> values;
  std::set<std::string> unsaved;  // keys whose value, or absence, is not on disk yet
  bool failing = false;
  bool unreadable = false;
  bool isSetAside = false;  // when it was opened
};

// The store of options and other small settings. It needs no flush.
SaveFile& Preferences();

// While one exists, writes to any save file are gathered; when the outermost ends, each file takes its share in one
// transaction, file after file in the order of their names. Never keep one across a wait.
class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();

  // Has `write` run once as the outermost batch ends, before its files are committed, however often it was asked for
  // under the same key meanwhile; with no batch open, at once. For a value rebuilt whole from memory, so that a batch
  // of a thousand changes rebuilds it once. What `write` uses must outlast the batch.
  static void WriteOnce(const std::string& key, std::function<void()> write);
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;
};

}  // namespace engine
