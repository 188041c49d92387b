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
#include "services/cloud/cloud_database.h"

using namespace cloud_keys;
using services::DatabaseResult;
using services::DatabaseStatus;
using services::IntOf;
using services::Json;

namespace {

constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

const std::string kRecordPrefix = std::string(kUserData) + '/';

// A balance that staff left below zero is held as zero, so that what the player gains meanwhile is not eaten by it.
int CountIn(const Json& record, const std::string& path) {
  const Json* stored = FindInRecord(record, path);
  return std::max(0, stored ? IntOf(*stored).value_or(0) : 0);
}

}  // namespace

void FirebaseManager::ChangeCount(const std::string& path, int change, Action endCallback, Action failCallback) {
  if (!user || isRemoveProc || isLeaving || change == 0) return;
  const int number = unsentChanges->NoteCount(user->uid, path, change);
  if (endCallback || failCallback) countCallbacks[number] = {std::move(endCallback), std::move(failCallback)};
  SendCounts();
}

void FirebaseManager::SendCounts() {
  if (!user || isSendingCounts || areCountsRefused || isRemoveProc || isLeaving) return;
  if (unsentChanges->Counts(user->uid).empty()) return;
  isSendingCounts = true;
  const std::string writer = UnsentChanges::WriterKey();
  // Read again for each try, so that it holds the changes made meanwhile, and none that a full upload replaced.
  const auto addChanges = [this, writer, uid = user->uid](const Json& record) -> std::optional<Json> {
    if (!record.is_object()) return std::nullopt;  // the account has no record yet
    const int applied = UnsentChanges::AppliedIn(record, writer);
    std::map<std::string, std::int64_t> sums;
    int last = applied;
    for (const UnsentChanges::CountChange& change : unsentChanges->Counts(uid)) {
      if (change.number <= applied) continue;
      for (const auto& [path, difference] : change.changes.items()) sums[path] += IntOf(difference).value_or(0);
      last = std::max(last, change.number);
    }
    if (last == applied) return std::nullopt;
    Json update{{fmt::format("{}/{}", kCountWrites, writer), last}};
    for (const auto& [path, sum] : sums)
      update[path.substr(kRecordPrefix.size())] = Saturate(CountIn(record, path) + sum);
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
    unsentChanges->CountsApplied(user->uid, applied);
    for (auto entry = countCallbacks.begin(); entry != countCallbacks.end() && entry->first <= applied;) {
      Queue(entry->second.first);
      entry = countCallbacks.erase(entry);
    }
    TakeCounts(result.value);
    return SendCounts();
  }
  for (auto& [number, callbacks] : std::exchange(countCallbacks, {})) Queue(callbacks.second);
  if (result.status == DatabaseStatus::Aborted) return;  // no record: the full upload brings the counts
  if (result.status == DatabaseStatus::Unreachable) {
    countRetrySeconds = std::clamp(countRetrySeconds * 2, kFirstRetrySeconds, kLongestRetrySeconds);
    StartRoutine(RetryCountsCor());
    return;
  }
  LogWarning("The cloud turned down a change of counts; it is sent again at the next start");
  areCountsRefused = true;
}

Routine FirebaseManager::RetryCountsCor() {
  co_await RealSeconds(countRetrySeconds);
  SendCounts();
}

void FirebaseManager::TakeCounts(const Json& record) {
  if (!user || !record.is_object()) return;
  DataManager& save = *DataManager::Ins();
  const SaveBatch batch;
  // A count that the record lacks, or holds as no number, stays as the game has it.
  const auto take = [&](const std::string& path, const auto& adjust) {
    const Json* stored = FindInRecord(record, path);
    const std::optional<int> count = stored ? IntOf(*stored) : std::nullopt;
    if (count)
      adjust(std::max(0, Saturate(std::int64_t{std::max(0, *count)} + unsentChanges->Unapplied(user->uid, path))));
  };
  take(kRecordPrefix + kTicket, [&](int count) { save.AdjustTicketAmount(count); });
  take(kRecordPrefix + kGem, [&](int count) { save.AdjustGemAmount(count); });
  for (int item = 0; item < std::ssize(save.userData.item); ++item)
    take(fmt::format("{}{}/{}", kRecordPrefix, kItem, item), [&](int count) { save.AdjustItemCnt(item, count); });
}

void FirebaseManager::AdoptUnsentChanges(const std::string& fromUserId, const Json& copiedRecord) {
  if (user && fromUserId != user->uid)
    unsentChanges->Move(fromUserId, user->uid, UnsentChanges::AppliedIn(copiedRecord, UnsentChanges::WriterKey()));
  SendCounts();
}
