/*
 * Holds, by user id, the values and count changes that the cloud has not confirmed, in a memory
 * cache that Of fills from the save file on first use. Changes are made to the cached entry and
 * stored through Write. A value leaves when Landed is given the same value back; a count change
 * leaves when CountsApplied finds a mark in the record at or above its number. Loading is also
 * where an account's damage is found: its entry is then emptied down to the last number, and a
 * flag is stored that outlives the run. The markers for a restore, a removal and a fresh start
 * bypass the cache and go straight to the file.
 */
#include "online/cloud/unsent_changes.h"

#include <fmt/format.h>

#include "core/saturating.h"
#include "engine/os/device.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/record_loader.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"

using nlohmann::json;

namespace {

// Keyed by user id. It is no part of the player's save, so a sign-out does not wipe it.
SaveFile& File() { return SaveFile::Open("UnsentChanges"); }
// The bare user id is the key of the values, so the other parts of an account need a suffix to
// stay apart from them.
std::string CountsKey(const std::string& userId) { return userId + ".counts"; }
std::string NumberKey(const std::string& userId) { return userId + ".number"; }
constexpr char kRemovalKey[] = "removing";
constexpr char kFreshStartKey[] = "startingAfresh";
// Set while what an earlier run left unsent is known to have been lost to damage, until the record has been taken.
constexpr char kDamagedKey[] = "damaged";
// In the preferences, while the file holds changes of the account: a file that has gone, or been cut to nothing, tells
// nothing of itself.
std::string HeldKey(const std::string& userId) { return "HasUnsentChanges_" + userId; }
std::string RestoreKey(const std::string& userId) { return userId + ".restore"; }
// An older form kept each count as a value, with the value that the cloud held before it.
std::string BasesKey(const std::string& userId) { return userId + ".bases"; }

const std::string kRecordPrefix = std::string(cloud_keys::kUserData) + '/';

}  // namespace

// Groups are matched with their trailing slash, so a sibling whose name merely begins the same way
// is not taken for a count, and neither is the path of the group itself.
bool UnsentChanges::IsCount(const std::string& path) {
  using namespace cloud_keys;
  return path == kRecordPrefix + kTicket || path == kRecordPrefix + kGem ||
         path.starts_with(kRecordPrefix + kStoreProductBuyCnt + '/') || path.starts_with(kRecordPrefix + kItem + '/') ||
         path.starts_with(kRecordPrefix + kStat + '/') || path.starts_with(kRecordPrefix + kIncreaseStat + '/') ||
         path == kRecordPrefix + kStoryRun;
}

std::string UnsentChanges::WriterKey() { return services::EscapeKey(Device::Id()); }

// Numbering starts at 1, so the 0 returned for a missing or unreadable mark shows no change as
// applied.
int UnsentChanges::AppliedIn(const json& record, const std::string& writer) {
  if (!record.is_object()) return 0;
  const auto marks = record.find(cloud_keys::kCountWrites);
  if (marks == record.end() || !marks->is_object()) return 0;
  const auto mark = marks->find(writer);
  return mark == marks->end() ? 0 : services::IntOf(*mark).value_or(0);
}

int UnsentChanges::AppliedBy(const std::string& userId, const json& record, const std::string& writer) const {
  const int mark = AppliedIn(record, writer);
  // With a last number of 7, this device's mark of 5 stands, but one of 9 becomes 0. Another
  // writer's mark is passed through, since only this device's numbering is known here.
  return writer == WriterKey() && mark > Of(userId).lastNumber ? 0 : mark;
}

UnsentChanges::Pending& UnsentChanges::Of(const std::string& userId) const {
  if (const auto found = pending.find(userId); found != pending.end()) return found->second;
  IsFileDamaged();
  // The entry goes into the map before it is filled, so a Write further down finds it and does not
  // load again. Map entries stay where they are on insertion, which lets Move hold references to
  // two accounts at once.
  Pending& loaded = pending[userId];
  std::string damage;
  const auto read = [&](const std::string& key, bool (json::*isKind)() const, std::string_view what) {
    // An absent key is an account with nothing stored and yields null without being reported; only
    // a key that is present with the wrong kind of content is damage.
    if (!File().HasKey(key)) return json();
    json stored = services::ParseJson(File().GetString(key));
    if ((stored.*isKind)()) return stored;
    damage = fmt::format("{} cannot be read", what);
    return json();
  };
  const json values = read(userId, &json::is_object, "the values");
  loaded.values = values.is_object() ? values : json::object();
  const json number = read(NumberKey(userId), &json::is_number_integer, "the last number");
  loaded.lastNumber = number.is_null() ? 0 : services::IntOf(number).value_or(0);
  const json counts = read(CountsKey(userId), &json::is_array, "the changes of counts");
  for (const json& change : counts.is_array() ? counts : json::array()) {
    const std::optional<int> changeNumber =
        change.is_object() && change.contains("n") ? services::IntOf(change["n"]) : std::nullopt;
    if (!changeNumber || !change.contains("c") || !change["c"].is_object()) {
      damage = "a change of counts is not whole";
      continue;
    }
    // A change from before the writers were kept is this device's.
    std::string writer = change.value("w", json()).is_string() ? change["w"].get<std::string>() : "";
    // WriteNow spells the writer out, and this folds it back to empty. If the device's id has
    // changed, the stored key no longer matches and stays, so the change is still judged by the
    // mark it was numbered under.
    if (writer == WriterKey()) writer.clear();
    const int row = services::IntOf(change.value("r", json())).value_or(0);
    const int run = services::IntOf(change.value("u", json())).value_or(0);
    std::string claim = change.value("m", json()).is_string() ? change["m"].get<std::string>() : "";
    loaded.counts.push_back({*changeNumber, change["c"], std::move(writer), row, run, std::move(claim)});
  }
  // Counts of the older form wait for the record to tell whether they landed; one with nothing to compare with is sent
  // as it stands.
  const json stored = read(BasesKey(userId), &json::is_object, "the counts of the older form");
  const json bases = stored.is_object() ? stored : json::object();
  // The step forward is inside the loop because erase already returns the next entry. A count of
  // 120 with a base of 100 moves to olderForm; without a base it stays among the values.
  for (auto entry = loaded.values.begin(); entry != loaded.values.end();) {
    const std::optional<int> value = services::IntOf(*entry);
    const std::optional<int> base = bases.contains(entry.key()) ? services::IntOf(bases[entry.key()]) : std::nullopt;
    if (!IsCount(entry.key()) || !value || !base) {
      ++entry;
      continue;
    }
    loaded.olderForm[entry.key()] = {{"value", *value}, {"base", *base}};
    entry = loaded.values.erase(entry);
  }
  // Guards against giving a number twice: with a stored last number of 4 and a waiting change 6,
  // the next one becomes 7. Other writers number their changes in a sequence of their own, so they
  // are left out.
  for (const CountChange& change : loaded.counts) {
    if (change.writer.empty()) loaded.lastNumber = std::max(loaded.lastNumber, change.number);
  }
  // A file found damaged has told of it already.
  if (File().IsReadWhole() && Preferences().GetBool(HeldKey(userId)) && !File().HasKey(userId) &&
      !File().HasKey(CountsKey(userId)))
    damage = "the file has lost them";
  if (!damage.empty()) {
    // What was read whole may be half of one thing done, a side story without its price: none of it is sent.
    LogError("The unsent changes on this device are damaged ({}); they are dropped", damage);
    // The last number survives the drop so that new changes go on above marks that the record may
    // already hold; a reused number could pass for one already applied.
    loaded = Pending{.lastNumber = loaded.lastNumber};
    // Ties the damage flag and the emptied entry to one commit.
    const SaveBatch batch;
    NoteDamage();
    Write(userId);
  }
  return loaded;
}

bool UnsentChanges::IsFileDamaged() const {
  // The file is asked once. After ForgetDamage the cached false keeps a file that was not read
  // whole from being noted again in the same run.
  if (!isDamaged) {
    isDamaged = File().GetBool(kDamagedKey);
    if (!File().IsReadWhole()) NoteDamage();
  }
  return *isDamaged;
}

void UnsentChanges::NoteDamage() const {
  isDamaged = true;
  File().SetBool(kDamagedKey, true);
}

bool UnsentChanges::IsDamaged(const std::string& userId) const {
  // Called for its side effect: damage to an account's entries shows only when they are loaded.
  // The flag is shared by the whole file, so damage found in one account is reported for the
  // others too.
  Of(userId);
  return IsFileDamaged();
}

void UnsentChanges::ForgetDamage() {
  isDamaged = false;
  File().DeleteKey(kDamagedKey);
}

void UnsentChanges::Write(const std::string& userId) const {
  // The name joins this object and the account, so repeated writes of one account in a batch
  // become one, while two accounts, as in Move, are both written.
  SaveBatch::WriteOnce(fmt::format("unsent changes {} {}", fmt::ptr(this), userId),
                       [this, userId] { WriteNow(userId); });
}

void UnsentChanges::WriteNow(const std::string& userId) const {
  const Pending& state = Of(userId);
  json counts = json::array();
  for (const CountChange& change : state.counts) {
    // An empty writer would be read back as whatever id the device has by then, hence the full
    // key.
    json stored = {{"n", change.number}, {"c", change.changes}, {"w", WriterOf(change)}};
    if (change.row != 0) stored.update({{"r", change.row}, {"u", change.run}});
    if (!change.claim.empty()) stored["m"] = change.claim;
    counts.push_back(std::move(stored));
  }
  // Counts of the older form are kept in that form until they are resolved.
  json values = state.values, bases = json::object();
  for (const auto& [path, older] : state.olderForm.items()) {
    values[path] = older["value"];
    bases[path] = older["base"];
  }
  const SaveBatch batch;
  // A batch commits its files in the order of their names, the preferences before this one: a run cut short between
  // the two leaves them saying that the file holds more than it does, never less.
  const bool holds = !values.empty() || !state.counts.empty();
  if (holds != Preferences().GetBool(HeldKey(userId)))
    holds ? Preferences().SetBool(HeldKey(userId), true) : Preferences().DeleteKey(HeldKey(userId));
  File().SetString(userId, services::Serialize(values));
  File().SetString(CountsKey(userId), services::Serialize(counts));
  File().SetString(NumberKey(userId), std::to_string(state.lastNumber));
  if (bases.empty()) {
    // A base left behind would, on the next load, turn a value noted for the same count into the
    // older form.
    File().DeleteKey(BasesKey(userId));
  } else {
    File().SetString(BasesKey(userId), services::Serialize(bases));
  }
}

void UnsentChanges::ResolveOlderForm(const std::string& userId, const json& record) {
  Pending& state = Of(userId);
  if (state.olderForm.empty()) return;
  for (const auto& [path, older] : state.olderForm.items()) {
    const json* stored = FindInRecord(record, path);
    const int value = older["value"].get<int>(), base = older["base"].get<int>();
    if (stored && services::IntOf(*stored) == value) continue;  // it landed, with its answer lost
    // For a value of 120 over a base of 100, a record that does not hold 120 yields a new change
    // of +20. The subtraction is done in 64 bits so that it cannot overflow before Saturate
    // narrows it.
    state.counts.push_back({++state.lastNumber, {{path, Saturate(std::int64_t{value} - base)}}});
  }
  state.olderForm = json::object();
  Write(userId);
}

void UnsentChanges::Note(const std::string& userId, const json& changes) {
  Pending& state = Of(userId);
  state.isThisRun = true;
  // A later value for a path replaces the earlier one, so just the latest is waiting.
  state.values.update(changes);
  Write(userId);
}

void UnsentChanges::Landed(const std::string& userId, const json& changes) {
  Pending& state = Of(userId);
  bool changed = false;
  for (const auto& [path, value] : changes.items()) {
    const auto noted = state.values.find(path);
    // If 5 was sent and 6 noted meanwhile, the answer for 5 matches nothing and the 6 stays
    // unsent.
    if (noted != state.values.end() && *noted == value) {
      state.values.erase(noted);
      changed = true;
    }
  }
  if (changed) Write(userId);
}

int UnsentChanges::NoteCount(const std::string& userId, const std::string& path, int difference) {
  return NoteCount(userId, path, difference, 0, 0);
}

int UnsentChanges::NoteCount(const std::string& userId, const std::string& path, const json& change, int row, int run,
                             const std::string& claim) {
  Pending& state = Of(userId);
  state.isThisRun = true;
  // The pass is kept only along with a row, as WriteNow stores the two together or not at all.
  state.counts.push_back({++state.lastNumber, {{path, change}}, "", row, row != 0 ? run : 0, claim});
  Write(userId);
  return state.lastNumber;
}

int UnsentChanges::NoteWithCounts(const std::string& userId, const json& values, const std::string& claim) {
  Pending& state = Of(userId);
  state.isThisRun = true;
  // The values share one number, so a single mark shows them applied or not as a whole.
  state.counts.push_back({++state.lastNumber, values, "", 0, 0, claim});
  Write(userId);
  return state.lastNumber;
}

// From 50, a change of 30 gives 80, while {"to": 10} gives 10 whatever the count was.
std::int64_t UnsentChanges::Applied(std::int64_t value, const json& change) {
  if (change.is_object()) return services::IntOf(change.value("to", json())).value_or(0);
  return value + services::IntOf(change).value_or(0);
}

std::vector<UnsentChanges::CountChange> UnsentChanges::Counts(const std::string& userId) const {
  return Of(userId).counts;
}

void UnsentChanges::CountsApplied(const std::string& userId, const json& record) {
  Pending& state = Of(userId);
  const auto isApplied = [&](const CountChange& change) {
    return change.number <= AppliedBy(userId, record, WriterOf(change));
  };
  // With marks up to 5, changes 4, 5 and 6 split into 4 and 5 in front and 6 in `left`. The
  // partition must be stable, since Counts promises the oldest first.
  const auto left = std::ranges::stable_partition(state.counts, isApplied);
  const bool hasApplied = left.begin() != state.counts.begin();
  // Copied before the erase, because Move may have to send them again to a copy of the node that
  // was made before they landed.
  state.appliedThisRun.insert(state.appliedThisRun.end(), state.counts.begin(), left.begin());
  state.counts.erase(state.counts.begin(), left.begin());
  if (hasApplied) Write(userId);
}

int UnsentChanges::Unapplied(const std::string& userId, const std::string& path) const {
  // Summed in 64 bits and narrowed once at the end, so large changes of opposite sign can still
  // cancel out.
  std::int64_t sum = 0;
  for (const CountChange& change : Of(userId).counts) {
    if (const auto found = change.changes.find(path); found != change.changes.end())
      sum += services::IntOf(*found).value_or(0);
  }
  return Saturate(sum);
}

std::int64_t UnsentChanges::WithUnapplied(const std::string& userId, const std::string& path,
                                          std::int64_t value) const {
  // Order matters here: from 100, +20 and then {"to": 5} gives 5, but the reverse gives 25.
  for (const CountChange& change : Of(userId).counts) {
    if (const auto found = change.changes.find(path); found != change.changes.end()) value = Applied(value, *found);
  }
  return value;
}

json UnsentChanges::Leftovers(const std::string& userId) const {
  const Pending& state = Of(userId);
  return state.isThisRun ? json::object() : state.values;
}

bool UnsentChanges::HasLeftovers(const std::string& userId) const {
  const Pending& state = Of(userId);
  // Counts and older forms are included, so this can be true while Leftovers returns an empty
  // object.
  return !state.isThisRun && (!state.values.empty() || !state.olderForm.empty() || !state.counts.empty());
}

// The last number is kept, so numbering goes on rather than restarting. The list of changes
// applied in this run stays as well, which is why Move clears it itself.
void UnsentChanges::DropAll(const std::string& userId) {
  Pending& state = Of(userId);
  state.values = json::object();
  state.olderForm = json::object();
  state.counts.clear();
  Write(userId);
}

void UnsentChanges::Move(const std::string& from, const std::string& to, const json& copiedRecord) {
  // Both accounts in one step: a run that ends in between would leave the changes to be moved, and counted, again.
  const SaveBatch batch;
  Pending& source = Of(from);
  Pending& target = Of(to);
  target.isThisRun = true;
  // Where both accounts have noted the same path, the source's value wins.
  target.values.update(source.values);
  target.olderForm.update(source.olderForm);
  for (const std::vector<CountChange>* changes : {&source.appliedThisRun, &source.counts}) {
    std::ranges::copy_if(*changes, std::back_inserter(target.counts), [&](const CountChange& change) {
      // If the copy shows a mark of 5 and changes 6 and 7 landed on the old node afterwards, both
      // are queued again for the new one.
      return change.number > AppliedBy(from, copiedRecord, WriterOf(change));
    });
  }
  // The two source lists join whatever the target already had, so the order by number has to be
  // restored.
  std::ranges::sort(target.counts, {}, &CountChange::number);
  target.lastNumber = std::max(target.lastNumber, source.lastNumber);
  Write(to);
  // Must come after the copying above, as it empties the source's counts and values.
  DropAll(from);
  source.appliedThisRun.clear();
}

void UnsentChanges::NoteRestore(const std::string& userId, const json& node) {
  File().SetString(RestoreKey(userId), services::Serialize(node));
}

json UnsentChanges::ToRestore(const std::string& userId) const {
  return File().HasKey(RestoreKey(userId)) ? services::ParseJson(File().GetString(RestoreKey(userId))) : json();
}

void UnsentChanges::ForgetRestore(const std::string& userId) { File().DeleteKey(RestoreKey(userId)); }

// There is one slot for the device, unlike the restore, which is kept by account: noting a second
// account replaces the first. The fresh start below works the same way.
void UnsentChanges::NoteRemoval(const std::string& userId) { File().SetString(kRemovalKey, userId); }
std::string UnsentChanges::RemovalUnderWay() const { return File().GetString(kRemovalKey); }
void UnsentChanges::ForgetRemoval() { File().DeleteKey(kRemovalKey); }

void UnsentChanges::NoteFreshStart(const std::string& userId) { File().SetString(kFreshStartKey, userId); }
std::string UnsentChanges::FreshStartUnderWay() const { return File().GetString(kFreshStartKey); }
void UnsentChanges::ForgetFreshStart() { File().DeleteKey(kFreshStartKey); }
