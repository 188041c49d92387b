// Keeps the mirror's writes on disk until the cloud has them. A run that is killed, or quit while offline, thus leaves
// them to the next one, which would otherwise read older balances back over the player's.
//
// A count (the balances and the item counts) is kept as the change that the player made, and each change has a number
// of its own. The cloud record holds, under kCountWrites, the number of this device's last change that it has applied,
// written in the same update as the counts; so a change whose answer was lost is never applied twice, and a change that
// staff or another device made meanwhile stands.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class UnsentChanges {
 public:
  struct CountChange {
    int number = 0;
    nlohmann::json changes = nlohmann::json::object();  // paths below the player's node, and differences
    // The key under kCountWrites that it is numbered under: this device's, unless the device's id changed since, as
    // in a copy of the data folder. Empty for this device's.
    std::string writer;
    // The main-story row whose effect it is, and the pass through the story in which it was played; 0 for none. Such a
    // change is applied only if no other writer has applied that row's effects in that pass.
    int row = 0;
    int run = 0;
    // The mail whose reward it is, or whose receipt; "" for none. Such a change is applied only if the mail has no
    // receipt yet: it was not claimed on another device first.
    std::string claim;
  };

  // Opens the file, so that a damage found in it is noted at once, whatever the run does next.
  UnsentChanges() { IsFileDamaged(); }

  // `changes` is an object of paths below the player's node and their new values; counts go to NoteCount.
  void Note(const std::string& userId, const nlohmann::json& changes);
  // The cloud has stored these values: what was noted of them, unless changed since, is no longer unsent.
  void Landed(const std::string& userId, const nlohmann::json& changes);

  // Returns the change's number.
  int NoteCount(const std::string& userId, const std::string& path, int difference);
  // `change` is a difference, or {"to": value} for a count set to that value whatever it holds.
  int NoteCount(const std::string& userId, const std::string& path, const nlohmann::json& change, int row, int run,
                const std::string& claim = "");
  // Values that must land in the same write as the counts noted before them, as {path: {"to": value}}: a story bought
  // with its price, a mail's receipt with its reward.
  int NoteWithCounts(const std::string& userId, const nlohmann::json& values, const std::string& claim = "");
  // The number of the last change noted.
  int LastNumber(const std::string& userId) const { return Of(userId).lastNumber; }
  // A count of `value` with `change` applied.
  static std::int64_t Applied(std::int64_t value, const nlohmann::json& change);
  // The changes of counts that the cloud has not applied, oldest first.
  std::vector<CountChange> Counts(const std::string& userId) const;
  // The changes that `record`, a player's kUserData, shows applied, each by the mark of its own writer, are no longer
  // unsent.
  void CountsApplied(const std::string& userId, const nlohmann::json& record);
  // The sum of the changes of `path` that the cloud has not applied.
  int Unapplied(const std::string& userId, const std::string& path) const;
  // `value`, as the cloud holds it, with those changes applied in order.
  std::int64_t WithUnapplied(const std::string& userId, const std::string& path, std::int64_t value) const;

  // An older version kept a count as the value that it wrote, with the value that the cloud held before it. Such a
  // count landed if `record`, the player's kUserData, holds the value written; otherwise it becomes a change from that
  // base. Until then it is neither sent nor among the unapplied.
  void ResolveOlderForm(const std::string& userId, const nlohmann::json& record);

  // The values, not counts, that an earlier run could not send; nothing once this run has noted something.
  nlohmann::json Leftovers(const std::string& userId) const;
  bool HasLeftovers(const std::string& userId) const;
  // Everything, as when the record is replaced or removed.
  void DropAll(const std::string& userId);
  // Everything of `from`, to be sent to `to` instead, as when a copy of a node has taken its place; with it go the
  // changes of counts of this run that `copiedRecord`, the copy's kUserData, does not show applied.
  void Move(const std::string& from, const std::string& to, const nlohmann::json& copiedRecord);

  // Every value noted and not yet landed, also of this run.
  nlohmann::json Values(const std::string& userId) const { return Of(userId).values; }

  // A removal of the player's node whose outcome nobody could tell: `node` is what it held, to be put back if it went.
  void NoteRestore(const std::string& userId, const nlohmann::json& node);
  // Null for none.
  nlohmann::json ToRestore(const std::string& userId) const;
  void ForgetRestore(const std::string& userId);

  // The account whose node is being removed, from before the removal is sent until the device has been wiped, so that
  // a run that ends in between is finished by the next; "" for none.
  void NoteRemoval(const std::string& userId);
  std::string RemovalUnderWay() const;
  void ForgetRemoval();
  // The account on which this device started afresh, after a reset elsewhere, until the record that it made has
  // landed, so that a later start sends that record rather than starting afresh again; "" for none.
  void NoteFreshStart(const std::string& userId);
  std::string FreshStartUnderWay() const;
  void ForgetFreshStart();

  // Whether what this device had noted as unsent, of `userId` or of the whole file, was found damaged, and not taken
  // care of since: the device can then not tell its own unsent work from what the cloud holds. Whatever could still be
  // read of it has been dropped, so nothing of it is sent. It stays so in later runs until `ForgetDamage`.
  bool IsDamaged(const std::string& userId) const;
  // The device has taken the account's record as it stands.
  void ForgetDamage();

  static bool IsCount(const std::string& path);
  // This device's key under kCountWrites.
  static std::string WriterKey();
  static std::string WriterOf(const CountChange& change) { return change.writer.empty() ? WriterKey() : change.writer; }
  // The number of the writer's last change that `record`, a player's kUserData, has applied; 0 for none.
  static int AppliedIn(const nlohmann::json& record, const std::string& writer);
  // The same, as far as it can be trusted: a mark of this device's beyond the last number that it gave `userId`'s
  // changes was not written by it (the record was edited, or is of another time), and shows none of them applied.
  int AppliedBy(const std::string& userId, const nlohmann::json& record, const std::string& writer) const;

 private:
  struct Pending {
    nlohmann::json values = nlohmann::json::object();
    nlohmann::json olderForm = nlohmann::json::object();  // path -> {"value", "base"}
    std::vector<CountChange> counts;
    std::vector<CountChange> appliedThisRun;  // kept in memory only, for a copy of the node made before they landed
    int lastNumber = 0;
    bool isThisRun = false;  // something was noted in this run
  };

  Pending& Of(const std::string& userId) const;
  // Once at the end of the save batch that is open, if any.
  void Write(const std::string& userId) const;
  void WriteNow(const std::string& userId) const;
  bool IsFileDamaged() const;
  void NoteDamage() const;

  mutable std::map<std::string, Pending> pending;  // by user id; read from the file on first use
  mutable std::optional<bool> isDamaged;           // read from the file on first use
};
