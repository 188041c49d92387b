/*
 * Runs the signed-in side of the cloud: it builds the account, database and remote config
 * services, follows the current user, and guards the player's node. OnCreate must run first, since
 * the other methods use the objects it makes. Node access starts from the user copy that
 * AuthStateChanged keeps, and asynchronous answers are checked against that user before they are
 * applied. The flags for removing, restoring and leaving each hold back SendUnsent, so a finished
 * removal or restore clears its flag before sending. A device id that belongs to another device
 * leads, from the watch or from an explicit check, to a single delayed quit.
 */
#include "online/cloud/firebase_manager.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/util.h"
#include "core/version_info.h"
#include "data/save/data_manager.h"
#include "engine/engine.h"
#include "engine/os/device.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/record_loader.h"
#include "online/cloud/unsent_changes.h"
#include "online/online_screens.h"
#include "services/cloud/analytics.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/database_watch.h"
#include "services/cloud/remote_config.h"
#include "services/service_config.h"

using services::DatabaseRef;
using services::DatabaseResult;
using services::Json;

namespace {

constexpr char kSessionFile[] = "session.json";
constexpr char kMovingToFile[] = "moving-to.json";
constexpr char kRemoteConfigFile[] = "remote-config.json";
constexpr char kAndroidVersionKey[] = "AOS";
constexpr char kIosVersionKey[] = "iOS";
constexpr char kDefaultLowestVersion[] = "1.0.0";
constexpr double kQuitDelaySeconds = 1;

}  // namespace

FirebaseManager::FirebaseManager() = default;
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::OnCreate() {
  const std::filesystem::path& dataFolder = Engine::Current().Options().dataFolder;
  const auto& config = services::ServiceConfig::Current();
  appDownloadURL = config.storePageUrl;
  // Appending an empty path adds the trailing separator, so a file name can be joined on directly.
  tablePath = (dataFolder / "").string();

  database = std::make_unique<services::CloudDatabase>();
  database->onAnswer.Add(this, &FirebaseManager::OnCloudAnswered);
  unsentChanges = std::make_unique<UnsentChanges>();
  auth = std::make_unique<services::CloudAuth>(dataFolder / kSessionFile);
  // This second sign-in has a file of its own, so the account of a move can be held beside the
  // player's session without replacing it.
  movingTo = std::make_unique<services::CloudAuth>(dataFolder / kMovingToFile);
  auth->onUserChanged.Add(this, &FirebaseManager::AuthStateChanged);
  // Called once by hand to pick up a user that auth already holds, without waiting for a change to
  // be announced.
  AuthStateChanged();

  remoteConfig = std::make_unique<services::RemoteConfig>(
      dataFolder / kRemoteConfigFile, services::RemoteConfig::Values{{kAndroidVersionKey, kDefaultLowestVersion},
                                                                     {kIosVersionKey, kDefaultLowestVersion}});
  FetchDataAsync();
}

void FirebaseManager::AuthStateChanged() {
  if (user == auth->CurrentUser()) return;
  user = auth->CurrentUser();
  if (user) userId = user->uid;
  // SaveDeviceId starts a watch only when there is none, so keeping the old user's watch would
  // leave the new account unwatched. The taken mails likewise belong to one user.
  deviceWatch.reset();
  takenMails.clear();
}

DatabaseRef FirebaseManager::NodeOf(const services::CloudUser& account) const {
  return database->Root(account).Child(cloud_keys::kUsers).Child(account.uid);
}

// With nobody signed in there is no path to give; Read turns that empty result into a failure.
std::optional<DatabaseRef> FirebaseManager::MyRef(std::string_view path) const {
  if (!user) return std::nullopt;
  return NodeOf(*user).Child(path);
}

void FirebaseManager::Queue(Action callback) {
  if (callback) Util::RunMainTreadTask(Action(Tie(this, std::move(callback))));
}

void FirebaseManager::Read(const std::optional<DatabaseRef>& node, std::function<void(const Json&)> onValue,
                           Action failCallback) {
  // Even this immediate failure goes through the queue, so the caller's callback does not run
  // inside its own call.
  if (!node) return Queue(std::move(failCallback));
  node->Read(this, [this, reader = user, onValue = std::move(onValue), failCallback](const DatabaseResult& result) {
    // The user is compared before onValue runs, so a value read for one account is not applied
    // after a switch to another.
    if (!result || user != reader || !Guarded("applying a cloud value", [&] { onValue(result.value); }))
      Queue(failCallback);
  });
}

void FirebaseManager::DeleteAllData(Action endCallback, Action failCallback) {
  if (!user) return Queue(std::move(failCallback));
  isRemoveProc = true;
  const DatabaseRef node = NodeOf(*user);
  unsentChanges->NoteRemoval(user->uid);
  const auto finish = [this, endCallback, failCallback, uid = user->uid](bool isRemoved) {
    // Cleared before the branch below, because SendUnsent returns at once while it is set.
    isRemoveProc = false;
    // A removal that went is finished by the wipe of the device, or else by the next start.
    if (!isRemoved) unsentChanges->ForgetRemoval();
    // Whatever this device had not sent belonged to the record that is gone; if it stays, it is sent on.
    isRemoved ? unsentChanges->DropAll(uid) : SendUnsent();
    Queue(isRemoved ? endCallback : failCallback);
  };
  // What the node holds is kept until the removal is known to have happened or not.
  node.Read(this, [=, this, uid = user->uid](const DatabaseResult& before) {
    // Without a copy of the node nothing could be put back later, so the removal is not even
    // tried.
    if (!before) return finish(false);
    node.Remove(this, [=, this](const DatabaseResult& removal) {
      // Any status but Unreachable settles the outcome; only a lost connection leaves it open
      // whether the node went.
      if (removal.status != services::DatabaseStatus::Unreachable) return finish(static_cast<bool>(removal));
      // The removal may have been made with only its answer lost: the node tells.
      node.Read(this, [=, this](const DatabaseResult& after) {
        if (after) return finish(after.value.is_null());
        // Nothing tells, and the player plays on: the node gets back what it held if it went, and only then, so that
        // nothing written since is undone. Until that is known this device writes nothing, in this run or the next.
        if (!before.value.is_null()) unsentChanges->NoteRestore(uid, before.value);
        finish(false);
        RestoreRemovedNode();
      });
    });
  });
}

void FirebaseManager::RestoreRemovedNode() {
  if (!user) return;
  const Json before = WithoutConsoleMarks(unsentChanges->ToRestore(user->uid));
  if (before.is_null()) return;
  isRestoring = true;
  // Decides on the node's current value inside the transaction. Returning nothing aborts it, which
  // is counted below as a known outcome: the node exists, so there is nothing to put back.
  const auto putBack = [before](const Json& now) -> std::optional<Json> {
    if (!now.is_null()) return std::nullopt;  // it never went, or holds what others have written since
    return before;
  };
  NodeOf(*user).Transact(putBack, this, [this, uid = user->uid](const DatabaseResult& result) {
    if (!user || user->uid != uid) return;
    const bool isKnown = result || result.status == services::DatabaseStatus::Aborted;
    if (!isKnown) {
      // Doubles the pause within 1 to 30 seconds: from 0 the tries wait 1, 2, 4, 8, 16 and then 30
      // seconds.
      restoreRetrySeconds = std::clamp(restoreRetrySeconds * 2, 1.0, 30.0);
      StartRoutine(RetryRestoreCor());
      return;
    }
    restoreRetrySeconds = 0;
    unsentChanges->ForgetRestore(uid);
    // The hold must be lifted before SendUnsent, which would otherwise send nothing.
    isRestoring = false;
    SendUnsent();
  });
}

Routine FirebaseManager::RetryRestoreCor() {
  co_await RealSeconds(restoreRetrySeconds);
  RestoreRemovedNode();
}

void FirebaseManager::SendUnsent() {
  if (!user || isRemoveProc || isRestoring || isLeaving) return;
  const Json values = unsentChanges->Values(user->uid);
  if (!values.empty()) {
    // The values are captured by copy, so the landing reports exactly what was sent, even if more
    // changes are noted before the answer.
    const auto landed = [this, uid = user->uid, values] { unsentChanges->Landed(uid, values); };
    NodeOf(*user).Mirror(values, this, {}, landed);
  }
  SendCounts();
}

void FirebaseManager::LogEvent(const std::string& eventName) {
  if (user) services::LogAnalyticsEvent(*user, eventName);
}

void FirebaseManager::FetchDataAsync() { remoteConfig->Fetch(this, Tie(this, &FirebaseManager::FetchComplete)); }

void FirebaseManager::FetchComplete(bool succeeded) {
  // A failed fetch activates nothing, so VersionCheck goes on with the values remoteConfig already
  // has.
  if (succeeded) remoteConfig->Activate();
}

void FirebaseManager::VersionCheck() {
  using namespace CoreSystem;
  // Every market other than the Apple store is checked against the Android key.
  const bool isIphone = VersionInfo::targetMarket == DeployMarket::AppleAppStore;
  if (IsValidVersion(remoteConfig->Get(isIphone ? kIosVersionKey : kAndroidVersionKey))) {
    isVersionCheck = true;
    return;
  }
  online_screens::ShowUpdateRequired([url = appDownloadURL] {
    if (url.empty()) return LogWarning("No store page is configured (addresses.store_page)");
    Device::OpenUrl(url);
  });
}

bool FirebaseManager::IsValidVersion(std::string_view serverVersion) {
  std::vector<int> lowest;
  for (const std::string& part : Split(serverVersion, '.')) {
    const std::optional<int> number = ParseInt(part);
    // A part that is no number, or is negative, makes the whole check fail, so VersionCheck shows
    // the update popup.
    if (!number || *number < 0) return false;
    lowest.push_back(*number);
  }
  std::vector<int> installed = Util::StringSplit2Int(CoreSystem::VersionInfo::version, '.');
  // Cut or padded with zeros to the server's length. Installed 1.4 against 1.4.2 becomes 1.4.0 and
  // fails; installed 1.4.2 against 1.4 becomes 1.4 and passes. Parts compare as numbers, so 1.10
  // is above 1.9.
  installed.resize(lowest.size());
  return installed >= lowest;
}

std::optional<DatabaseRef> FirebaseManager::GetMyDeviceIdRef() const { return MyRef(cloud_keys::kDeviceId); }

void FirebaseManager::SaveDeviceId() {
  if (!user) return;
  GetMyDeviceIdRef()->Set(Device::Id(), this, [this, writer = user](const DatabaseResult& result) {
    // The watch starts only once the cloud has taken this device's id, so the id of an earlier
    // device is not mistaken for a new claim. A repeated call keeps the existing watch.
    if (result && user == writer && !deviceWatch)
      deviceWatch = GetMyDeviceIdRef()->Watch(Tie(this, &FirebaseManager::LogoutFunction));
  });
}

void FirebaseManager::LogoutFunction(const Json& deviceId) {
  // A missing id is no claim by another device, and a claim is ignored while an account link is in
  // progress.
  if (deviceId.is_null() || deviceId == Device::Id() || DataManager::Ins()->isAccountLink) return;
  Queue([this] { DeviceDuplicationLogOut(); });
}

void FirebaseManager::CheckDeviceIdSame(Action endCallback, Action failCallback) {
  const auto compare = [this, endCallback](const Json& deviceId) {
    // A record without an id passes as a match. On a mismatch neither callback runs, as the device
    // is on its way out.
    if (deviceId.is_null() || deviceId == Device::Id()) return Queue(endCallback);
    DeviceDuplicationLogOut();
  };
  Read(GetMyDeviceIdRef(), compare, std::move(failCallback));
}

void FirebaseManager::DeviceDuplicationLogOut() {
  // The watch and CheckDeviceIdSame can both arrive here; the exchange lets only the first call
  // through, so there is one message and one quit.
  if (std::exchange(isLeaving, true)) return;
  // Whatever this device has not sent yet was made before the other device loaded the record.
  database->StopSending();
  StartRoutine(QuitSoonCor());
  online_screens::ShowMessage(BaseDBLang(base_texts::kSignedInElsewhere));
}

Routine FirebaseManager::QuitSoonCor() {
  co_await RealSeconds(kQuitDelaySeconds);
  Engine::Current().Quit();
}
