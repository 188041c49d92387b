// What the console has begun and not yet heard the end of, kept in its data folder so that the console, opened again,
// can settle it: at most one mail to everyone, one mail to a player and one change of counts. It also keeps the
// console's own name as a writer of counts, and the number of its last change, which keeps rising from run to run.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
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
  // Amounts added to counts in a player's record (paths below the record), under the change number `number`.
  struct Change {
    std::string user;
    Json amounts;
    int number = 0;
  };

  // Reads the journal in `folder`; a missing one starts afresh, under a new writer name. A damaged one is moved aside
  // (see KeptAside) and what could be read of it is taken over; the rest is lost to the console.
  explicit ConsoleJournal(const std::filesystem::path& folder);

  // Where a damaged journal was moved; none when it was read whole.
  const std::optional<std::filesystem::path>& KeptAside() const { return keptAside; }
  // What a damaged journal held that could not be read: "a mail to everyone", "a mail to a player", "a change of
  // counts" or "everything".
  const std::vector<std::string>& Unreadable() const { return unreadable; }

  // The key of this console among the writers of a record's counts; never a device id.
  const std::string& Writer() const { return writer; }
  // Larger than any number given before; it is stored before it is returned.
  int NewChangeNumber();
  // Stores the three below; call it after changing them, and before the write that they describe.
  void Save() const;

  std::optional<GlobalMail> globalMail;
  std::optional<PersonalMail> personalMail;
  std::optional<Change> change;

 private:
  void Read(const std::string& text);
  void KeepAside(const std::string& text);

  std::filesystem::path file;
  std::optional<std::filesystem::path> keptAside;
  std::vector<std::string> unreadable;
  std::string writer;
  int lastChange = 0;
};

}  // namespace Management
