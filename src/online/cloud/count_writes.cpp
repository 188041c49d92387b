// FirebaseManager's changes of counts. The game and the console both add to a count what changed, in an update that
// is written only if nobody wrote to the record since it was read; the game's update also records the number of its
// last change, so that a change whose answer was lost is found applied, rather than applied again.
#include "core/saturating.h"
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/cloud/record_loader.h"
#include "online/cloud/unsent_changes.h"
#include "online/online_screens.h"
#include "services/cloud/cloud_database.h"

using namespace cloud_keys;
using services::DatabaseResult;
using services::DatabaseStatus;
using services::IntOf;
using services::Json;

namespace {

constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

const std::string kRecordPrefix = std::string(kUserData) + '/';
const std::string kItemPrefix = kRecordPrefix + kItem + '/';

// Every count of the record that the game keeps.
std::vector<std::string> CountPaths() {
  std::vector<std::string> paths{kRecordPrefix + kTicket, kRecordPrefix + kGem};
  for (int item = 0; item < std::ssize(DataManager::Ins()->userData.item); ++item)
    paths.push_back(kItemPrefix + std::to_string(item));
  return paths;
}

// What the game holds of the count at `path`.
int Held(const std::string& path) {
  const DataManager& save = *DataManager::Ins();
  if (path == kRecordPrefix + kTicket) return save.GetTicketAmount();
  if (path == kRecordPrefix + kGem) return save.GetGemAmount();
  return save.GetItemCnt(ParseInt(path.substr(kItemPrefix.size())).value_or(-1));
}

// A count that the record holds as no count at all (a text, a fraction, a number beyond what a count can be), or a
// balance that it lacks. Nothing can be added to it, and reading it as 0 would lose what the player has; the game's
// own count takes its place. An item that the record lacks is one that the player never had.
bool IsOdd(const Json& record, const std::string& path) {
  const Json* stored = FindInRecord(record, path);
  const services::StoredCount count = services::CountOf(stored ? *stored : Json());
  return count.IsOdd() || (count.kind == services::StoredCount::Kind::Missing && !path.starts_with(kItemPrefix));
}

// A balance that staff left below zero is held as zero, so that what the player gains meanwhile is not eaten by it.
int CountIn(const Json& record, const std::string& path) {
  const Json* stored = FindInRecord(record, path);
  return std::max(0, stored ? services::CountOf(*stored).value : 0);
}

}  // namespace

void FirebaseManager::ChangeCount(const std::string& path, int change, Action endCallback, Action failCallback) {
  if (!user || isLeaving || change == 0) return;
  const int number = unsentChanges->NoteCount(user->uid, path, change);
  if (endCallback || failCallback) countCallbacks[number] = {std::move(endCallback), std::move(failCallback)};
  SendCounts();
}

void FirebaseManager::SendCounts() {
  if (!user || isSendingCounts || areCountsRefused || isRemoveProc || isRestoring || isLeaving) return;
  if (unsentChanges->Counts(user->uid).empty() && !hasOddCounts) return;
  isSendingCounts = true;
  countRetry.Stop();
  const std::string writer = UnsentChanges::WriterKey();
  // Read again for each try, so that it holds the changes made meanwhile, and none that a full upload replaced.
  const auto addChanges = [this, uid = user->uid](const Json& record) -> std::optional<Json> {
    if (!record.is_object()) return std::nullopt;  // the account has no record yet
    // By writer: the number of the last change that the record shows applied, and the last that this update applies.
    // Changes numbered before this device's id changed keep their own writer, whose mark says whether they landed.
    std::map<std::string, std::pair<int, int>> marks;
    std::map<std::string, std::int64_t> sums;
    for (const UnsentChanges::CountChange& change : unsentChanges->Counts(uid)) {
      const std::string changeWriter = UnsentChanges::WriterOf(change);
      const int applied = UnsentChanges::AppliedIn(record, changeWriter);
      auto& [before, last] = marks.try_emplace(changeWriter, applied, applied).first->second;
      if (change.number <= before) continue;
      for (const auto& [path, difference] : change.changes.items()) sums[path] += IntOf(difference).value_or(0);
      last = std::max(last, change.number);
    }
    Json update = Json::object();
    for (const auto& [path, sum] : sums) {
      if (!IsOdd(record, path)) update[path.substr(kRecordPrefix.size())] = Saturate(CountIn(record, path) + sum);
    }
    for (const std::string& path : CountPaths()) {
      if (!IsOdd(record, path)) continue;
      const Json* stored = FindInRecord(record, path);
      LogWarning("The cloud record holds {} as {}, which is no count; it gets the {} that the game holds", path,
                 stored ? stored->dump() : "nothing", Held(path));
      update[path.substr(kRecordPrefix.size())] = Held(path);
    }
    for (const auto& [changeWriter, mark] : marks) {
      if (mark.second > mark.first) update[fmt::format("{}/{}", kCountWrites, changeWriter)] = mark.second;
    }
    if (update.empty()) return std::nullopt;
    return update;
  };
  NodeOf(*user).Child(kUserData).TransactUpdate(addChanges, this,
                                                [this, writer, uid = user->uid](const DatabaseResult& result) {
                                                  isSendingCounts = false;
                                                  if (!user) return;
                                                  // Another account has come in meanwhile.
                                                  if (user->uid != uid) return SendCounts();
                                                  OnCountsWritten(writer, result);
                                                });
}

void FirebaseManager::OnCountsWritten(const std::string& writer, const DatabaseResult& result) {
  const bool hasRecord = result.value.is_object();
  if (result.status == DatabaseStatus::Ok || (result.status == DatabaseStatus::Aborted && hasRecord)) {
    countRetrySeconds = 0;
    const int applied = UnsentChanges::AppliedIn(result.value, writer);
    unsentChanges->CountsApplied(user->uid, result.value);
    for (auto entry = countCallbacks.begin(); entry != countCallbacks.end() && entry->first <= applied;) {
      Queue(entry->second.first);
      entry = countCallbacks.erase(entry);
    }
    TakeCounts(result.value);
    return SendCounts();
  }
  for (auto& [number, callbacks] : std::exchange(countCallbacks, {})) Queue(callbacks.second);
  if (result.status == DatabaseStatus::Aborted) return;  // no record: the full upload brings the counts
  // Other writers came first at every try, or no answer came: neither is a reason to stop trying.
  if (result.status == DatabaseStatus::Unreachable || result.status == DatabaseStatus::Contended) {
    countRetrySeconds = std::clamp(countRetrySeconds * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    countRetry = StartRoutine(RetryCountsCor());
    return;
  }
  LogWarning("The cloud turned down a change of counts; it is sent again at the next start");
  areCountsRefused = true;
}

Routine FirebaseManager::RetryCountsCor() {
  co_await RealSeconds(countRetrySeconds);
  SendCounts();
}

// The cloud answers again: the counts need not wait for the end of their pause.
void FirebaseManager::OnCloudAnswered() {
  if (countRetry) SendCounts();
}

void FirebaseManager::OnApplicationQuit() { SendCounts(); }

void FirebaseManager::TakeCounts(const Json& record) {
  if (!user || !record.is_object()) return;
  DataManager& save = *DataManager::Ins();
  const int tickets = save.GetTicketAmount(), gems = save.GetGemAmount();
  {
    const SaveBatch batch;
    // A count that the record lacks, or holds as no number, stays as the game has it.
    const auto take = [&](const std::string& path, const auto& adjust) {
      const Json* stored = FindInRecord(record, path);
      const services::StoredCount count = services::CountOf(stored ? *stored : Json());
      if (count.IsWhole())
        adjust(
            std::max(0, Saturate(std::int64_t{std::max(0, count.value)} + unsentChanges->Unapplied(user->uid, path))));
    };
    take(kRecordPrefix + kTicket, [&](int count) { save.AdjustTicketAmount(count); });
    take(kRecordPrefix + kGem, [&](int count) { save.AdjustGemAmount(count); });
    for (int item = 0; item < std::ssize(save.userData.item); ++item)
      take(fmt::format("{}{}", kItemPrefix, item), [&](int count) { save.AdjustItemCnt(item, count); });
  }
  if (save.GetTicketAmount() != tickets || save.GetGemAmount() != gems) online_screens::RefreshBalances();
  const std::vector<std::string> paths = CountPaths();
  hasOddCounts = std::ranges::any_of(paths, [&](const std::string& path) { return IsOdd(record, path); });
  if (hasOddCounts) SendCounts();
}

void FirebaseManager::AdoptUnsentChanges(const std::string& fromUserId, const Json& copiedRecord) {
  if (user && fromUserId != user->uid) unsentChanges->Move(fromUserId, user->uid, copiedRecord);
  SendCounts();
}
