/*
 * Keeps each save file's values in memory and writes changed keys through to its database. A
 * setter changes `values`, notes the key in `unsaved` and commits, unless a batch is open; then
 * the end of the outermost batch commits each open file. Keys leave `unsaved` only after a
 * successful write, so a failed one is tried again by the next commit. A damaged database is set
 * aside and a new one filled from memory, while a file that could not be read at opening is never
 * written. Troubles are posted to the main queue and raised from there.
 */
#include "engine/storage/save_file.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/engine.h"
#include "engine/os/log.h"
#include "engine/os/main_queue.h"
#include "engine/scene/local.h"
#include "engine/storage/save_database.h"

inline namespace engine {
namespace {

constexpr std::string_view kFolder = "saves";
constexpr std::string_view kPreferencesName = "Preferences";

struct SaveLibrary {
  std::map<std::string, std::unique_ptr<SaveFile>, std::less<>> files;
  Event<const SaveTrouble&> onTrouble;
  // The number of nested batches now open; 0 means that a change is committed at once.
  int batchDepth = 0;
  std::map<std::string, std::function<void()>, std::less<>> writesAtEnd;  // by key
};

bool IsPlainName(std::string_view name) {
  // No slash can pass, so the file lies directly in the saves folder. The cast to unsigned char
  // matters, as `std::isalnum` is undefined for negative values.
  return !name.empty() &&
         std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

}  // namespace

SaveFile& SaveFile::Open(std::string_view name) {
  auto& files = Local<SaveLibrary>().files;
  if (const auto found = files.find(name); found != files.end()) return *found->second;
  if (!IsPlainName(name)) throw std::invalid_argument(fmt::format("\"{}\" is no name for a save file", name));
  return *files.emplace(name, std::unique_ptr<SaveFile>(new SaveFile(name))).first->second;
}

Event<const SaveTrouble&>& SaveFile::OnTrouble() { return Local<SaveLibrary>().onTrouble; }

SaveFile::SaveFile(std::string_view name)
    : name(name), path(Engine::Current().Options().dataFolder / kFolder / fmt::format("{}.db", name)) {
  try {
    Load();
  } catch (const std::runtime_error& error) {
    // What could not be read may be sound, and must not be written over with a fresh start.
    database.reset();
    unreadable = true;
    LogError("The save file {} cannot be read, and will not be written: {}", path.string(), error.what());
    Report(SaveTrouble::Kind::Unreadable);
  }
}

SaveFile::~SaveFile() {
  // One last try for what could not be written. `failing` is already set, so another failure is
  // not reported a second time.
  if (failing) Commit();
}

void SaveFile::Load() {
  // Without a file there is no database yet; the first write creates it.
  if (!std::filesystem::exists(path)) return;
  try {
    database = std::make_unique<SaveDatabase>(path);
    // `ReadAll` throws before it returns anything, so `values` stays empty when the file is
    // damaged.
    for (auto& entry : database->ReadAll()) values.insert(std::move(entry));
  } catch (const DamagedSave& error) {
    SetAside(error.what());
    isSetAside = true;
    Report(SaveTrouble::Kind::Damaged);
  }
}

void SaveFile::SetAside(std::string_view reason) {
  database.reset();
  const std::filesystem::path aside = SaveDatabase::SetAside(path);
  // The next database starts empty, so each key held in memory has to be written again. Keys that
  // wait for their removal stay in the set too.
  for (const auto& entry : values) unsaved.insert(entry.first);
  LogError("The save file {} is damaged ({}); it is kept as {}", name, reason, aside.string());
}

// The result points into `values`, so it is good only until that entry changes. Types are not
// converted: after `SetInt("x", 1)`, `GetFloat("x", 0.5f)` warns and gives 0.5.
template <class T>
const T* SaveFile::Find(std::string_view key) const {
  const auto found = values.find(key);
  if (found == values.end()) return nullptr;
  const T* value = std::get_if<T>(&found->second);
  if (!value) LogWarning("\"{}\" in the save file {} holds a value of another type", key, name);
  return value;
}

bool SaveFile::GetBool(std::string_view key, bool fallback) const {
  const auto* value = Find<bool>(key);
  return value ? *value : fallback;
}

int SaveFile::GetInt(std::string_view key, int fallback) const {
  const auto* value = Find<int>(key);
  return value ? *value : fallback;
}

float SaveFile::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string SaveFile::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

DateTime SaveFile::GetDateTime(std::string_view key, DateTime fallback) const {
  const auto* value = Find<DateTime>(key);
  return value ? *value : fallback;
}

void SaveFile::Set(std::string_view key, SaveValue value) {
  const auto found = values.find(key);
  // The comparison covers the type as well, so the int 1 replaces the bool true. An equal value
  // marks nothing, but the commit below still retries keys left from an earlier failure.
  if (found == values.end() || found->second != value) {
    values.insert_or_assign(*unsaved.emplace(key).first, std::move(value));
  }
  CommitUnlessBatched();
}

std::vector<std::string> SaveFile::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

void SaveFile::DeleteKey(std::string_view key) {
  if (HasKey(key)) values.erase(*unsaved.emplace(key).first);
  CommitUnlessBatched();
}

void SaveFile::Delete() {
  for (const auto& entry : values) unsaved.insert(entry.first);
  values.clear();
  CommitUnlessBatched();
}

bool SaveFile::CopyTo(std::string_view targetName) {
  SaveFile& target = Open(targetName);
  if (!Exists() || &target == this) return false;
  // Marks the keys of both sides. If the target holds a and b and this file holds b and c, then a
  // is deleted and b and c are written, in one transaction.
  for (const auto& entry : target.values) target.unsaved.insert(entry.first);
  for (const auto& entry : values) target.unsaved.insert(entry.first);
  target.values = values;
  // Commits directly, even inside a batch, because the caller needs to know the outcome now.
  return target.Commit();
}

bool SaveFile::RenameTo(std::string_view targetName) {
  if (!CopyTo(targetName)) return false;
  // Only after the copy is on disk, so that a crash in between leaves two files rather than none.
  Delete();
  return true;
}

void SaveFile::CommitUnlessBatched() {
  if (Local<SaveLibrary>().batchDepth == 0) Commit();
}

bool SaveFile::Commit() {
  if (unreadable) return false;
  if (unsaved.empty()) return true;
  try {
    try {
      WriteUnsaved();
    } catch (const DamagedSave& error) {
      // Memory holds every value, so nothing is lost.
      SetAside(error.what());
      // Writes to a new file. If this fails too, even as damaged, the outer handler takes it.
      WriteUnsaved();
    }
    failing = false;
  } catch (const std::runtime_error& error) {
    // Closing also rolls back a transaction left open, and the next commit starts with a new
    // connection.
    database.reset();
    // Only the first failure in a row is logged and reported; a success clears the flag.
    if (!std::exchange(failing, true)) {
      LogError("The save file {} cannot be written: {}", path.string(), error.what());
      Report(SaveTrouble::Kind::WriteFailed);
    }
  }
  return !failing;
}

void SaveFile::WriteUnsaved() {
  if (!database) database = std::make_unique<SaveDatabase>(path);
  // SQLite runs a lone statement as its own transaction, so only two or more keys need an explicit
  // one.
  const bool several = unsaved.size() > 1;
  if (several) database->Begin();
  for (const std::string& key : unsaved) {
    const auto found = values.find(key);
    database->Write(key, found == values.end() ? nullptr : &found->second);
  }
  if (several) database->Commit();
  unsaved.clear();
}

void SaveFile::Report(SaveTrouble::Kind kind) const {
  // The task holds its own copy of the name and no pointer to this object, which may still be
  // under construction.
  MainQueue::Current()->Post([trouble = SaveTrouble{kind, name}] { OnTrouble().Raise(trouble); });
}

SaveFile& Preferences() { return SaveFile::Open(kPreferencesName); }

SaveBatch::SaveBatch() { ++Local<SaveLibrary>().batchDepth; }

SaveBatch::~SaveBatch() {
  SaveLibrary& library = Local<SaveLibrary>();
  // Still inside the batch, so that what they set is committed with the rest; one may ask for another.
  if (library.batchDepth == 1) {
    while (!library.writesAtEnd.empty()) {
      // Taken out before it runs, so that a write may ask for its own key again; the new request
      // is then run by a later turn of this loop.
      const auto write = library.writesAtEnd.extract(library.writesAtEnd.begin());
      Guarded("a write at the end of a save batch", write.mapped());
    }
  }
  if (--library.batchDepth > 0) return;
  // `Commit` handles its own write errors, so a file that fails does not keep the next ones from
  // being written.
  for (const auto& entry : library.files) entry.second->Commit();
}

void SaveBatch::WriteOnce(const std::string& key, std::function<void()> write) {
  SaveLibrary& library = Local<SaveLibrary>();
  if (library.batchDepth == 0) return write();
  // A later request under the same key replaces the earlier function, so the last one given is the
  // one that runs.
  library.writesAtEnd.insert_or_assign(key, std::move(write));
}

}  // namespace engine
