/*
 * Keeps one console's unfinished sends and changes on disk as a JSON file, claimed by an flock on
 * a lock file beside it. The constructor claims a slot through Hold, copies what the file held
 * into the public fields, keeps a damaged text aside and then absorbs the journals of closed
 * consoles. From then on callers change the public fields and call Save, which rewrites the whole
 * file from them. When the constructor got no slot, Save tries the claim again, so `lock`, `file`
 * and `damaged` can be set on either path.
 */
#include "console/console_journal.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/os/crypto.h"
#include "engine/os/encoding.h"
#include "engine/os/log.h"
#include "engine/storage/files.h"
#include "online/cloud/cloud_keys.h"

namespace Management {
namespace {

namespace fs = std::filesystem;

constexpr char kStem[] = "console_journal";
constexpr int kMostJournals = 8;  // consoles open on one folder at once
constexpr size_t kWriterBytes = 8;

// Slot 1 carries no number: slot 1 gives console_journal, slot 2 gives console_journal-2.
std::string StemOf(int slot) { return slot == 1 ? kStem : fmt::format("{}-{}", kStem, slot); }
fs::path JournalIn(const fs::path& folder, int slot) { return folder / (StemOf(slot) + ".json"); }
fs::path LockIn(const fs::path& folder, int slot) { return folder / (StemOf(slot) + ".lock"); }

// The descriptor that holds the lock, -1 when another console holds it, or -2 (and `why`) when it cannot be had.
int TakeLock(const fs::path& lockFile, std::string& why) {
  std::error_code ignored;
  fs::create_directories(lockFile.parent_path(), ignored);
  // The lock is the flock on this descriptor, not the presence of the file, so the kernel frees
  // the slot even when a console crashes. O_CLOEXEC keeps a program started from here from
  // inheriting the descriptor and holding the slot on.
  const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    why = fmt::format("{} cannot be made: {}", lockFile.filename().string(), std::strerror(errno));
    return -2;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  ::close(descriptor);
  if (error == EWOULDBLOCK) return -1;
  why = fmt::format("{} cannot be locked: {}", lockFile.filename().string(), std::strerror(error));
  return -2;
}

// Going back to -1 makes a second call harmless and tells Save that no slot is held.
void Release(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

}  // namespace

ConsoleJournal::ConsoleJournal(const fs::path& folder) : folder(folder) {
  writer = cloud_keys::kConsoleWriterPrefix + ToHex(RandomBytes(kWriterBytes));
  std::optional<Entries> held = Hold();
  if (!held) return;
  globalMail = std::move(held->globalMail);
  personalMail = std::move(held->personalMail);
  change = std::move(held->change);
  unlogged = std::move(held->unlogged);
  unreadable = std::move(held->unreadable);
  // If the copy fails, `damaged` keeps its text, so that Save tries again before it writes over
  // the file.
  if (damaged && !KeepAside()) return;
  TakeOverLeft();
}

ConsoleJournal::~ConsoleJournal() { Release(lock); }

// A slot held by another console moves the search on, but a lock file that cannot be made or
// locked ends it. On success the descriptor stays open in `lock` for as long as the slot is kept.
std::optional<ConsoleJournal::Entries> ConsoleJournal::Hold() {
  for (int slot = 1; slot <= kMostJournals; ++slot) {
    std::string why;
    const int taken = TakeLock(LockIn(folder, slot), why);
    if (taken == -1) continue;
    if (taken == -2) {
      trouble = why;
      return std::nullopt;
    }
    const fs::path journal = JournalIn(folder, slot);
    Entries entries;
    if (fs::exists(journal)) {
      const std::optional<std::string> text = ReadFile(journal);
      // A journal that exists but cannot be read is not taken for an empty one: the slot is given
      // back, and `lock` stays -1.
      if (!text) {
        ::close(taken);
        trouble = fmt::format("{} cannot be read", journal.filename().string());
        return std::nullopt;
      }
      entries = Read(journal, *text);
      // The whole text is kept even when a single part failed, since KeepAside writes it out
      // unchanged.
      if (!entries.unreadable.empty()) damaged = text;
    }
    lock = taken;
    file = journal;
    return entries;
  }
  trouble = fmt::format("{} consoles already keep their journals in {}", kMostJournals, folder.string());
  return std::nullopt;
}

// A journal left by a closed console is taken over whole, where this one holds nothing of its kinds, and then removed;
// otherwise it waits, as it is, for a console that takes it.
void ConsoleJournal::TakeOverLeft() {
  for (int slot = 1; slot <= kMostJournals; ++slot) {
    const fs::path other = JournalIn(folder, slot);
    if (other == file || !fs::exists(other)) continue;
    std::string why;
    int otherLock = TakeLock(LockIn(folder, slot), why);
    if (otherLock < 0) continue;  // its console is open
    const std::optional<std::string> text = ReadFile(other);
    Entries left = text ? Read(other, *text) : Entries{};
    // All or nothing: if this console holds a mail to a player and the other journal holds such a
    // mail and a change, neither is moved. Log records never stand in the way, as there may be
    // many of them.
    const bool takes = text && left.unreadable.empty() && !(left.globalMail && globalMail) &&
                       !(left.personalMail && personalMail) && !(left.change && change);
    if (takes) {
      if (left.globalMail) globalMail = std::move(left.globalMail);
      if (left.personalMail) personalMail = std::move(left.personalMail);
      if (left.change) change = std::move(left.change);
      // For a mail id that both hold, merge keeps the record already here.
      unlogged.merge(left.unlogged);
      std::error_code ignored;
      // Removed only once this journal holds what it held.
      if (Save()) fs::remove(other, ignored);
    } else {
      leftWaiting.push_back(other);
    }
    // Held until after the removal, so that no starting console claims the slot while it is being
    // emptied.
    Release(otherLock);
  }
}

// Each part is read on its own, so that damage to one loses only that one.
ConsoleJournal::Entries ConsoleJournal::Read(const fs::path& journal, const std::string& text) {
  Entries read;
  // With exceptions off, broken text gives a discarded value, which is no object either, so it
  // takes the same path as valid JSON of the wrong shape.
  const Json stored = Json::parse(text, nullptr, false);
  if (!stored.is_object()) {
    read.unreadable.push_back("everything");
    return read;
  }
  // A missing or null key means that nothing was stored, not damage. The mails and the change are
  // assigned only after all their fields have converted, so a throw leaves that optional empty.
  const auto part = [&](const char* key, const char* what, const auto& take) {
    const auto found = stored.find(key);
    if (found == stored.end() || found->is_null()) return;
    try {
      take(*found);
    } catch (const Json::exception& error) {
      LogWarning("{} of {} cannot be read: {}", key, journal.string(), error.what());
      read.unreadable.push_back(what);
    }
  };
  part("globalMail", "a mail to everyone",
       [&](const Json& mail) { read.globalMail = GlobalMail{mail.at("mail"), mail.at("number").get<int>()}; });
  part("personalMail", "a mail to a player", [&](const Json& mail) {
    read.personalMail =
        PersonalMail{mail.at("mail"), mail.at("user").get<std::string>(), mail.at("key").get<std::string>()};
  });
  part("change", "a change of counts", [&](const Json& made) {
    // Journals of older consoles name the writer once, for all their changes.
    const Json& name = made.contains("writer") ? made.at("writer") : stored.value("writer", Json());
    const std::string madeBy = name.get<std::string>();
    // Thrown as a JSON exception because that is the only kind `part` catches; the change then
    // counts as unreadable.
    if (!madeBy.starts_with(cloud_keys::kConsoleWriterPrefix))
      throw Json::other_error::create(501, "its writer is not a console", nullptr);
    read.change = Change{made.at("user").get<std::string>(), made.at("amounts"), madeBy, made.at("number").get<int>()};
  });
  part("unlogged", "a mail's log record", [&](const Json& records) {
    for (const auto& [mailId, record] : records.items()) {
      if (!record.is_object()) throw Json::other_error::create(501, "a log record is no object", nullptr);
      read.unlogged[mailId] = record;
    }
  });
  // unique drops only neighbouring duplicates, so the sort has to come first.
  std::ranges::sort(read.unreadable);
  read.unreadable.erase(std::ranges::unique(read.unreadable).begin(), read.unreadable.end());
  return read;
}

// Never deleted: staff may still read in it what the console could not.
bool ConsoleJournal::KeepAside() {
  // Takes the first free number: with damaged-1 present, the text goes to damaged-2. The journal
  // file itself is left as it is until the next Save replaces it.
  for (int n = 1;; ++n) {
    fs::path aside = file;
    aside.replace_filename(fmt::format("{}.damaged-{}.json", file.stem().string(), n));
    if (fs::exists(aside)) continue;
    if (!WriteFileAtomically(aside, *damaged)) {
      trouble = fmt::format("{} is damaged, and cannot be kept aside as {}", file.filename().string(),
                            aside.filename().string());
      return false;
    }
    keptAside = aside;
    damaged.reset();
    LogWarning("{} is damaged: it is kept as {}", file.string(), aside.string());
    return true;
  }
}

// Numbers start at 1 for each journal object. The result is only returned: the caller puts it in
// `change` and saves.
ConsoleJournal::Change ConsoleJournal::NewChange(const std::string& user, const Json& amounts) {
  return {user, amounts, writer, ++lastChange};
}

bool ConsoleJournal::Save() {
  if (lock < 0) {
    // A journal that could not be had at the start: what it holds was never settled, so it is not written over.
    const std::optional<Entries> found = Hold();
    if (!found) return false;
    // Unreadable parts count as contents too. Releasing the slot puts `lock` back to -1, so the
    // next Save makes the same check again.
    if (!found->IsEmpty()) {
      Release(lock);
      trouble = fmt::format("{} holds what an earlier console left: open the console again to settle it",
                            file.filename().string());
      return false;
    }
  }
  if (damaged && !KeepAside()) return false;
  // Built afresh each time, so an entry that was reset disappears from the file; with nothing
  // held, the file is an empty object.
  Json stored = Json::object();
  if (globalMail) stored["globalMail"] = {{"mail", globalMail->mail}, {"number", globalMail->number}};
  if (personalMail)
    stored["personalMail"] = {{"mail", personalMail->mail}, {"user", personalMail->user}, {"key", personalMail->key}};
  if (change) {
    stored["change"] = {
        {"user", change->user}, {"amounts", change->amounts}, {"writer", change->writer}, {"number", change->number}};
  }
  if (!unlogged.empty()) stored["unlogged"] = unlogged;
  if (!WriteFileAtomically(file, stored.dump(2))) {
    trouble = fmt::format("{} cannot be written", file.filename().string());
    return false;
  }
  // Clears the reason of an earlier failure, so Trouble speaks of the latest attempt.
  trouble.clear();
  return true;
}

}  // namespace Management
