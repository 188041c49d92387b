// What the console has begun and not yet heard the end of, kept in its data folder so that the console, opened again,
// can settle it: at most one mail to everyone, one mail to a player and one change of counts, and the log records of
// mails that went out before their log was known to be written.
//
// Each running console holds a journal of its own: the first of console_journal.json, console_journal-2.json, ... that
// no other console holds (a lock beside each says so). A console numbers its changes under a writer name of its own,
// new at every start, and each change in the journal keeps the name and the number that it was made under; so two
// consoles on one folder, a copied folder or one restored from a backup never give two changes one mark.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Management {

class ConsoleJournal {
 public:
  using Json = nlohmann::json;

  // A mail to everyone that may stand in the global mailbox as number `number`.
  struct GlobalMail {
    Json mail;
    int number = 0;
  };
  // A mail that may stand in a player's mailbox under `key`.
  struct PersonalMail {
    Json mail;
    std::string user;
    std::string key;
  };
  // Amounts added to counts in a player's record (paths below the record), marked there as `number` under `writer`.
  struct Change {
    std::string user;
    Json amounts;
    std::string writer;
    int number = 0;
  };

  // Takes the first journal in `folder` that no other console holds, with what an earlier console left in it; a
  // damaged one is moved aside (see KeptAside) and what could be read of it is taken over. What closed consoles left
  // in the others is taken over too, where this one holds nothing of the kind.
  explicit ConsoleJournal(const std::filesystem::path& folder);
  ~ConsoleJournal();
  ConsoleJournal(const ConsoleJournal&) = delete;
  ConsoleJournal& operator=(const ConsoleJournal&) = delete;

  // Where a damaged journal was moved; none when it was read whole.
  const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }
  // What a damaged journal held that could not be read: "a mail to everyone", "a mail to a player", "a change of
  // counts", "a mail's log record" or "everything".
  const std::vector<std::string>& Unreadable() const { return unreadable; }
  // Journals of closed consoles that hold what this one could not take over; they wait for a later start.
  const std::vector<std::filesystem::path>& LeftWaiting() const { return leftWaiting; }

  // This console's name among the writers of a record's counts, new at every start; never a device id.
  const std::string& Writer() const { return writer; }
  // A change numbered under this console's name, above every number that it gave before.
  Change NewChange(const std::string& user, const Json& amounts);

  // Stores what the journal holds; false when it cannot (see Trouble), and then the console must begin nothing.
  bool Save();
  // Why the journal cannot be kept, as "console_journal.json cannot be written"; empty while it can.
  const std::string& Trouble() const { return trouble; }
  // The journal's file, once one is held.
  const std::filesystem::path& File() const { return file; }

  std::optional<GlobalMail> globalMail;
  std::optional<PersonalMail> personalMail;
  std::optional<Change> change;
  std::map<std::string, Json> unlogged;  // by mail id, the log record that is still to be written

 private:
  // What one journal file holds.
  struct Entries {
    std::optional<GlobalMail> globalMail;
    std::optional<PersonalMail> personalMail;
    std::optional<Change> change;
    std::map<std::string, Json> unlogged;
    std::vector<std::string> unreadable;
    bool IsEmpty() const { return !globalMail && !personalMail && !change && unlogged.empty() && unreadable.empty(); }
  };
  static Entries Read(const std::filesystem::path& journal, const std::string& text);
  // Takes the lock of the first journal that no other console holds; its entries, or none when it cannot.
  std::optional<Entries> Hold();
  void TakeOverLeft();
  bool KeepAside();

  std::filesystem::path folder, file;
  int lock = -1;                       // the descriptor that holds this journal's lock
  std::optional<std::string> damaged;  // the text of a damaged journal that is not yet kept aside
  std::optional<std::filesystem::path> keptAside;
  std::vector<std::string> unreadable;
  std::vector<std::filesystem::path> leftWaiting;
  std::string writer;
  int lastChange = 0;
  std::string trouble;
};

}  // namespace Management
