// FirebaseManager's exchanges of the whole record.
#include "core/text_parsing.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/os/device.h"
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

void FirebaseManager::SaveData(Action endCallback, Action failCallback) {
  if (!user) return Queue(std::move(failCallback));
  DataManager& save = *DataManager::Ins();
  if (save.userData.id == 0) save.userData.id = Define::DefaultChatDataID;
  save.userData.lobbyAdTime = DateTime::Min().ToString();

  unsentChanges->DropLeftovers(userId);
  GetMyMailIdRef()->Set(save.myMailID, this, {});
  SaveDeviceId();
  const auto done = [=, this, uploader = userId, counts = HeldCounts()](const DatabaseResult& result) {
    if (result) unsentChanges->Hold(uploader, counts);
    Queue(result ? endCallback : failCallback);
  };
  MyRef(kUserData)->Set(Json::parse(save.userData.ToJson()), this, done);
}

void FirebaseManager::SignOutIfUnknown(const DatabaseResult& result) {
  if (result.status != services::DatabaseStatus::NotSignedIn) return;
  LogWarning("The server does not know the stored sign-in; the player has to sign in again");
  auth->SetSessionAside();
  DataManager::Ins()->SetSignInType(SignType::None);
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

void FirebaseManager::ReadRecord(std::function<void(const Json&)> onRecord, Action failCallback) {
  const auto apply = [=, this, reader = userId](const Json& record) {
    onRecord(record);
    unsentChanges->Hold(reader, HeldCounts());
  };
  if (!unsentChanges->HasLeftovers(userId)) return ReadOrSignOut(kUserData, apply, std::move(failCallback));

  const auto sendThenApply = [=, this, reader = userId](const Json& record) {
    const Json changes = unsentChanges->Leftovers(reader, record);
    Json counts = Json::object();
    for (const auto& [path, value] : changes.items()) {
      if (const Json* now = UnsentChanges::IsCount(path) ? FindInRecord(record, path) : nullptr) counts[path] = *now;
    }
    // What is sent now is a change from what the cloud holds now. Noting it replaces the earlier run's leftovers.
    unsentChanges->Hold(reader, counts);
    Mirror(changes);
    TakeItemCounts(changes);
    apply(WithChanges(record, changes));
  };
  const auto checkDevice = [=, this](const Json& lastDevice) {
    if (lastDevice == Device::Id()) return ReadOrSignOut(kUserData, sendThenApply, failCallback);
    // The account has been played elsewhere since, or reset: the cloud's record is the newer one.
    unsentChanges->DropLeftovers(userId);
    ReadOrSignOut(kUserData, apply, failCallback);
  };
  ReadOrSignOut(kDeviceId, checkDevice, failCallback);
}

// The balances come with the record, but the money load takes no item counts from it.
void FirebaseManager::TakeItemCounts(const Json& changes) {
  DataManager& save = *DataManager::Ins();
  const std::string prefix = fmt::format("{}/{}/", kUserData, kItem);
  for (const auto& [path, value] : changes.items()) {
    const std::optional<int> item = path.starts_with(prefix) ? ParseInt(path.substr(prefix.size())) : std::nullopt;
    const std::optional<int> count = IntOf(value);
    if (item >= 0 && *item < std::ssize(save.userData.item) && count) save.AdjustItemCnt(*item, std::max(0, *count));
  }
}

Json FirebaseManager::HeldCounts() {
  const DataManager& save = *DataManager::Ins();
  Json counts = {{fmt::format("{}/{}", kUserData, kTicket), save.GetTicketAmount()},
                 {fmt::format("{}/{}", kUserData, kGem), save.GetGemAmount()}};
  for (int k = 0; k < std::ssize(save.userData.item); ++k)
    counts[fmt::format("{}/{}/{}", kUserData, kItem, k)] = save.GetItemCnt(k);
  return counts;
}

void FirebaseManager::LoadData(Action endCallback, Action failCallback) {
  const auto apply = [this, endCallback](const Json& record) {
    const bool isSameAccount = DataManager::Ins()->UID() == userId;
    ApplyCloudRecord(record, userId);
    Queue([endCallback] {
      DataManager::Ins()->SetIsFirstLogin(false);
      DataManager::Ins()->SaveGameDataToAutoSavedGameData();
      // A flag that the save already held was no change, and so has not reached the record in memory yet.
      DataManager::Ins()->LoadArrays();
      Call(endCallback);
    });
    if (!isSameAccount) IsUseItemLoad();
  };
  ReadRecord(apply, std::move(failCallback));
}

// One read brings both balances, so there is no moment at which only one of them is known.
void FirebaseManager::LoadMoneyData(Action endCallback, Action failCallback) {
  const auto apply = [this, endCallback, failCallback](const Json& record) {
    const auto stored = [&](const char* key) { return record.is_object() ? record.value(key, Json()) : Json(); };
    const std::optional<int> gems = IntOf(stored(kGem)), tickets = IntOf(stored(kTicket));
    if (gems && tickets) {
      ApplyCloudBalances(*gems, *tickets);
      return Queue(endCallback);
    }
    LogWarning("The cloud record lacks a readable balance");
    // Where the cloud has no balance there is none to lose, and without one every retry would fail too.
    if (stored(kGem).is_null()) SaveGem({}, {});
    if (stored(kTicket).is_null()) SaveTicket({}, {});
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
