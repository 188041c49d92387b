// FirebaseManager's exchanges of the whole record.
#include <random>

#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/os/device.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "online/cloud/record_loader.h"
#include "online/cloud/unsent_changes.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/database_ref.h"

using namespace cloud_keys;
using services::DatabaseResult;
using services::IntOf;
using services::Json;

namespace {

// `leftovers` without a place in the story that the record has reached already: each device goes on from the further
// of the two. A place is a row in a pass through the story, `run` the device's: a row of an earlier pass is behind any
// row of a later one.
Json BeyondRecord(Json leftovers, const Json& record, int run) {
  const std::string placePath = fmt::format("{}/{}", kUserData, kId);
  const auto place = leftovers.find(placePath);
  if (place == leftovers.end()) return leftovers;
  const Json* stored = FindInRecord(record, placePath);
  const std::optional<int> reached = stored ? IntOf(*stored) : std::nullopt;
  const Json* storedRun = FindInRecord(record, fmt::format("{}/{}", kUserData, kStoryRun));
  const int recordRun = storedRun ? std::max(0, services::CountOf(*storedRun).value) : 0;
  if (IsPlaceBehind(run, IntOf(*place).value_or(0), recordRun, reached)) leftovers.erase(place);
  return leftovers;
}

// Wipes the device for a player who starts afresh on it. The terms were agreed to on this device, and are not asked
// again, so the record that it makes next says so.
void WipeDevice() {
  DataManager& save = *DataManager::Ins();
  const bool hasAgreed = save.HasAgreedToTerms();
  const SaveBatch batch;
  save.DeleteAllData();
  save.SetAgreeToTerms(hasAgreed);
}

std::string NewStamp() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}", random(), random());
}

std::string StampOf(const Json& record) {
  const auto stamp = record.is_object() ? record.find(kRecordStamp) : record.end();
  return record.is_object() && stamp != record.end() && stamp->is_string() ? stamp->get<std::string>() : "";
}

}  // namespace

void FirebaseManager::SaveData(Action endCallback, Action failCallback) {
  if (!user) return Queue(std::move(failCallback));
  DataManager& save = *DataManager::Ins();
  if (save.userData.id == 0) save.userData.id = Define::DefaultChatDataID;
  save.userData.lobbyAdTime = DateTime::Min().ToString();

  // The record is replaced, with the counts as the game holds them; what it has beyond the game's fields (the numbers
  // of the writers' last changes, for one) stays.
  unsentChanges->DropAll(userId);
  GetMyMailIdRef()->Set(save.myMailID, this, {});
  SaveDeviceId();
  const auto done = [=, this](const DatabaseResult& result) { Queue(result ? endCallback : failCallback); };
  Json record = Json::parse(save.userData.ToJson());
  // A new stamp: the record is made anew.
  save.SetRecordStamp(NewStamp());
  record[kRecordStamp] = save.RecordStamp();
  // The pass through the story, and the rows of it whose effects the counts above hold.
  record[kStoryRun] = save.StoryRun();
  Json rows = Json::object();
  for (const auto& [row, writer] : save.AppliedRows())
    rows[std::to_string(row)] = writer.empty() ? UnsentChanges::WriterKey() : writer;
  if (!rows.empty()) record[fmt::format("{}/{}", kStoryRows, save.StoryRun())] = rows;
  MyRef(kUserData)->Update(record, this, done);
}

void FirebaseManager::SignOutIfUnknown(const DatabaseResult& result) {
  if (result.status != services::DatabaseStatus::NotSignedIn) return;
  LogWarning("The server does not know the stored sign-in; the player has to sign in again");
  auth->SetSessionAside();
  DataManager::Ins()->SetSignInType(SignType::None);
}

bool FirebaseManager::FinishRemoval(const Json& record) {
  const std::string removed = unsentChanges->RemovalUnderWay();
  if (removed.empty()) return false;
  unsentChanges->ForgetRemoval();
  if (removed != userId || !record.is_null()) return false;
  LogInfo("The account was removed as the game ended; this device is wiped, and the player starts afresh");
  unsentChanges->DropAll(userId);
  isDataLoad = false;
  WipeDevice();
  auth->SignOut();
  return true;
}

void FirebaseManager::StartAfreshIfReset(const Json& lastDevice, const Json& record) {
  DataManager& save = *DataManager::Ins();
  if (!record.is_null() || !lastDevice.is_null() || save.UID() != userId || save.IsFirstLogin()) return;
  // Noted like a removal, so that it happens once: what the device played since it started afresh is its new record.
  const auto landed = [this, account = userId] {
    if (unsentChanges->FreshStartUnderWay() == account) unsentChanges->ForgetFreshStart();
  };
  if (unsentChanges->FreshStartUnderWay() == userId) {
    LogInfo("This device started afresh on the account, and its new record has not landed yet; it is sent now");
    save.LoadGameDataFromAutoSavedGameData();  // the record is made of the save as it stands
    return SaveData(landed);
  }
  LogWarning("The account's record has gone since this device last played on it; the device starts afresh");
  const SignType type = save.SignInType();
  unsentChanges->DropAll(userId);
  const SaveBatch batch;
  unsentChanges->NoteFreshStart(userId);
  WipeDevice();
  save.SetSignInType(type);
  save.SetUID(userId);
  SaveData(landed);
}

bool FirebaseManager::StartAfreshIfReplaced(const Json& record) {
  DataManager& save = *DataManager::Ins();
  const std::string stamp = StampOf(record);
  if (stamp.empty() || save.UID() != userId || save.IsFirstLogin()) return false;
  if (save.RecordStamp().empty()) save.SetRecordStamp(stamp);
  if (save.RecordStamp() == stamp) return false;
  LogWarning("The account's record was made anew since this device last played on it; the device takes it afresh");
  const SignType type = save.SignInType();
  unsentChanges->DropAll(userId);
  WipeDevice();
  save.SetSignInType(type);
  save.SetRecordStamp(stamp);
  return true;
}

bool FirebaseManager::TakeRecordIfUnsentDamaged(const Json& record) {
  if (!unsentChanges->IsDamaged(userId)) return false;
  const SaveBatch batch;
  unsentChanges->ForgetDamage();
  // Without a record, the save is all there is of the account, and a full upload makes it the record.
  if (!record.is_object()) return false;
  LogWarning("What this device had not sent was lost to damage; it takes the account's record as it stands");
  DataManager::Ins()->DeleteProgress();
  return true;
}

void FirebaseManager::ReadOrSignOut(std::string_view key, std::function<void(const Json&)> onValue,
                                    Action failCallback) {
  if (!user) return Queue(std::move(failCallback));
  MyRef(key)->Read(this, [=, this, reader = user](const DatabaseResult& result) {
    if (user != reader) return Queue(failCallback);
    SignOutIfUnknown(result);
    if (!result || !Guarded("applying the cloud record", [&] { onValue(result.value); })) Queue(failCallback);
  });
}

void FirebaseManager::ReadRecord(std::function<void(const Json&, bool)> onRecord, Action failCallback) {
  // A move to another account that an earlier run did not live to finish is settled first: the record is then that of
  // the account that the player goes on with.
  if (!isMoveSettled) return FinishMove([=, this] { ReadRecord(onRecord, failCallback); }, failCallback);
  // A removal that an earlier run could not confirm is settled first; the reads below come after it.
  if (!isRestoring) RestoreRemovedNode();
  const auto checkDevice = [=, this](const Json& lastDevice) {
    // The account has been played elsewhere since, or reset: the record may hold what this device has not seen. What
    // this device left unsent is still its player's, and goes on top of it.
    const bool isElsewhere = lastDevice != Device::Id();
    const auto sendThenApply = [=, this, reader = userId](const Json& record) {
      if (FinishRemoval(record)) return Queue(failCallback);
      StartAfreshIfReset(lastDevice, record);
      const bool isReplaced = StartAfreshIfReplaced(record);
      const bool isDamaged = TakeRecordIfUnsentDamaged(record);
      const bool isTakenWhole = isElsewhere || isReplaced || isDamaged;
      // The changes of counts that the record shows applied had landed with their answers lost.
      unsentChanges->ResolveOlderForm(reader, record);
      unsentChanges->CountsApplied(reader, record);
      const Json values = BeyondRecord(unsentChanges->Leftovers(reader), record, DataManager::Ins()->StoryRun());
      Mirror(values);
      // The device shows the record with what it has yet to send on top: the values of its operations too.
      // A place of an earlier pass than the one that the record will be in is not among them.
      Json operations = Json::object();
      const std::string placePath = fmt::format("{}/{}", kUserData, kId);
      const Json* storedRun = FindInRecord(record, fmt::format("{}/{}", kUserData, kStoryRun));
      const std::int64_t run =
          unsentChanges->WithUnapplied(reader, fmt::format("{}/{}", kUserData, kStoryRun),
                                       storedRun ? std::max(0, services::CountOf(*storedRun).value) : 0);
      for (const UnsentChanges::CountChange& change : unsentChanges->Counts(reader)) {
        for (const auto& [path, value] : change.changes.items()) {
          if (UnsentChanges::IsCount(path) || !value.is_object()) continue;
          if (path == placePath && value.contains("pass")) {
            const Json* reached = operations.contains(path) ? &operations[path] : FindInRecord(record, path);
            if (IsPlaceBehind(IntOf(value["pass"]).value_or(0), IntOf(value["to"]).value_or(0), run,
                              reached ? IntOf(*reached) : std::nullopt))
              continue;
          }
          operations[path] = value.value("to", Json());
        }
      }
      onRecord(WithChanges(WithChanges(record, values), operations), isTakenWhole);
      SendCounts();
    };
    ReadOrSignOut(kUserData, sendThenApply, failCallback);
  };
  ReadOrSignOut(kDeviceId, checkDevice, failCallback);
}

void FirebaseManager::ApplyWholeRecord(const Json& record, Action endCallback, bool isFromAnotherDevice) {
  const bool isSameAccount = DataManager::Ins()->UID() == userId;
  if (const std::string stamp = StampOf(record); !stamp.empty()) DataManager::Ins()->SetRecordStamp(stamp);
  ApplyCloudRecord(record, userId, isFromAnotherDevice);
  TakeCounts(record);
  Queue([endCallback] {
    DataManager::Ins()->SetIsFirstLogin(false);
    DataManager::Ins()->SaveGameDataToAutoSavedGameData();
    // A flag that the save already held was no change, and so has not reached the record in memory yet.
    DataManager::Ins()->LoadArrays();
    Call(endCallback);
  });
  if (!isSameAccount) IsUseItemLoad();
}

void FirebaseManager::LoadData(Action endCallback, Action failCallback) {
  ReadRecord([this, endCallback](const Json& record, bool) { ApplyWholeRecord(record, endCallback); },
             std::move(failCallback));
}

// One read brings the balances and the item counts, so there is no moment at which only some of them are known.
void FirebaseManager::LoadMoneyData(Action endCallback, Action failCallback) {
  const auto apply = [this, endCallback, failCallback](const Json& record, bool isTakenWhole) {
    if (isTakenWhole) {
      // What this device holds may be older than anything in the record; the marks of paid options, too, which a save
      // of another account takes anyway.
      if (DataManager::Ins()->UID() == userId) IsUseItemLoad();
      return ApplyWholeRecord(record, endCallback, true);
    }
    if (record.is_object()) {
      // A balance that the record lacks, or holds as no count, is replaced by the game's.
      TakeCounts(record);
      return Queue(endCallback);
    }
    LogWarning("The cloud has no record to read the balances from");
    // Where the cloud has no balance there is none to lose, and without one every retry would fail too.
    Save(kGem, DataManager::Ins()->GetGemAmount());
    Save(kTicket, DataManager::Ins()->GetTicketAmount());
    Queue(failCallback);
  };
  ReadRecord(apply, failCallback);
}

void FirebaseManager::IsContainsUser(const services::CloudUser& account,
                                     std::function<void(std::optional<bool>)> done) {
  if (account.uid.empty()) return Queue([done] { done(false); });
  NodeOf(account).Child(kUserData).Read(this, [this, account, done](const DatabaseResult& result) {
    if (user == account) SignOutIfUnknown(result);
    done(result ? std::optional(!result.value.is_null()) : std::nullopt);
  });
}

void FirebaseManager::IsUseItemLoad() {
  Read(MyRef(kIsUseItem), [](const Json& marks) {
    for (const auto& [key, value] : services::ChildrenOf(marks)) {
      const std::vector<std::string> parts = Split(key, '_');
      const std::optional<int> row = ParseInt(parts.front()), option = ParseInt(parts.back());
      if (parts.size() == 2 && row && option) {
        DataManager::Ins()->SetUseItemData(*row, *option, false);
      } else {
        LogWarning("Skipped the paid-option mark {}: it names no row and option", key);
      }
    }
  });
}

void FirebaseManager::LoadChatID() {
  Read(MyRef(fmt::format("{}/{}", kUserData, kId)), [](const Json& value) {
    const std::optional<int> rowId = IntOf(value);
    if (!rowId) return;
    DataManager& save = *DataManager::Ins();
    save.isSideStory = false;
    save.SetId(DataBaseManager::Ins()->GetChatFirstId(*rowId));
    save.ResetVnSkipData();
  });
}
