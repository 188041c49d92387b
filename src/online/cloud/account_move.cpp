// FirebaseManager's moves of the player to another account, which is first given a copy of the player's node. Before
// the copy is sent, the account is kept on disk as the player's own sign-in is, and the copy beside it; the next start
// reads them if this run ends before the move does.
#include "data/save/data_manager.h"
#include "engine/storage/save_file.h"
#include "online/cloud/cloud_keys.h"
#include "online/cloud/firebase_manager.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/database_ref.h"
#include "services/cloud/wire.h"

using services::CloudUser;
using services::DatabaseResult;
using services::DatabaseStatus;
using services::Json;

namespace {

constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

// No part of the player's save, so that a wipe of the device leaves it.
SaveFile& File() { return SaveFile::Open("AccountMove"); }
constexpr char kFromKey[] = "from";  // the id of the account that the player leaves
constexpr char kTypeKey[] = "type";  // the sign-in type after the move
constexpr char kCopyKey[] = "copy";  // what the account is given
constexpr char kUndoKey[] = "undo";  // the copy is to be taken out again

Json NotedCopy() {
  const Json copy = services::ParseJson(File().GetString(kCopyKey));
  return copy.is_object() ? copy : Json::object();
}

// Whether `node` holds each child of `copy` as it stands there.
bool HoldsCopy(const Json& node, const Json& copy) {
  return node.is_object() && std::ranges::all_of(copy.items(), [&](const auto& child) {
           const auto found = node.find(child.key());
           return found != node.end() && *found == child.value();
         });
}

}  // namespace

bool FirebaseManager::NoteMove(const CloudUser& account, SignType type, const Json& copy) {
  if (!user || !movingTo->SetCurrentUser(account)) return false;
  const SaveBatch batch;
  File().SetString(kFromKey, user->uid);
  File().SetInt(kTypeKey, static_cast<int>(type));
  File().SetString(kCopyKey, services::Serialize(copy));
  File().DeleteKey(kUndoKey);
  return true;
}

bool FirebaseManager::HasMoveUnderWay() const { return File().HasKey(kFromKey) && movingTo->CurrentUser(); }

void FirebaseManager::ForgetMove() {
  File().Delete();
  movingTo->SignOut();
}

bool FirebaseManager::TakeOverAccount() {
  const std::optional<CloudUser> account = movingTo->CurrentUser();
  if (!account || !File().HasKey(kFromKey)) return false;
  const std::string from = File().GetString(kFromKey);
  // Each step can be taken again, for a run that ends in the middle leaves the rest to the next.
  if (user != account && (!user || user->uid != from || !auth->SetCurrentUser(*account))) {
    UndoMove();
    return false;
  }
  DataManager& save = *DataManager::Ins();
  save.SetUID(account->uid);
  const int type = File().GetInt(kTypeKey, static_cast<int>(save.SignInType()));
  if (type >= static_cast<int>(SignType::Guest) && type <= static_cast<int>(SignType::Apple))
    save.SetSignInType(static_cast<SignType>(type));
  const Json copy = NotedCopy();
  // A player whose record had gone from the cloud still has the one on this device.
  if (copy.contains(cloud_keys::kUserData)) {
    AdoptUnsentChanges(from, copy[cloud_keys::kUserData]);
    SaveDeviceId();
  } else {
    SaveData({});
  }
  ForgetMove();
  return true;
}

void FirebaseManager::SettleMove(std::function<void(std::optional<bool>)> done) {
  const std::optional<CloudUser> account = movingTo->CurrentUser();
  if (!account || !File().HasKey(kFromKey)) return Queue([done] { done(false); });
  NodeOf(*account).Read(this, [this, done, uid = account->uid](const DatabaseResult& node) {
    if (!movingTo->CurrentUser() || movingTo->CurrentUser()->uid != uid) return done(false);
    if (node.status == DatabaseStatus::Unreachable) return done(std::nullopt);
    if (node && HoldsCopy(node.value, NotedCopy())) return done(TakeOverAccount());
    // Without the copy, the account was never the player's; one that this device may not read is none of its.
    if (!node) LogWarning("The account that the player was being moved to cannot be read; the player stays");
    ForgetMove();
    done(false);
  });
}

void FirebaseManager::UndoMove() {
  const std::optional<CloudUser> account = movingTo->CurrentUser();
  if (!account || !File().HasKey(kFromKey)) return;
  File().SetBool(kUndoKey, true);
  const Json copy = NotedCopy();
  if (copy.empty()) return ForgetMove();
  if (std::exchange(isUndoingMove, true)) return;
  const auto takeOut = [copy](const Json& node) -> std::optional<Json> {
    if (!HoldsCopy(node, copy)) return std::nullopt;  // it never landed, or someone has played on it since
    return Json(nullptr);
  };
  NodeOf(*account).Transact(takeOut, this, [this, uid = account->uid](const DatabaseResult& result) {
    isUndoingMove = false;
    if (!movingTo->CurrentUser() || movingTo->CurrentUser()->uid != uid) return;
    if (result.status == DatabaseStatus::Unreachable || result.status == DatabaseStatus::Contended) {
      undoRetrySeconds = std::clamp(undoRetrySeconds * 2, kFirstRetrySeconds, kLongestRetrySeconds);
      StartRoutine(RetryUndoCor());
      return;
    }
    undoRetrySeconds = 0;
    if (!result && result.status != DatabaseStatus::Aborted)
      LogWarning("An account that the player was not moved to may still hold a copy of the player's node");
    ForgetMove();
  });
}

Routine FirebaseManager::RetryUndoCor() {
  co_await RealSeconds(undoRetrySeconds);
  UndoMove();
}

void FirebaseManager::FinishMove(Action then, Action failCallback) {
  isMoveSettled = true;
  const std::optional<CloudUser> account = movingTo->CurrentUser();
  if (!account || !File().HasKey(kFromKey)) {
    // Noted no further than the account: nothing was sent.
    if (account || File().Exists()) ForgetMove();
    return then();
  }
  if (File().GetBool(kUndoKey) || !user || (user != account && user->uid != File().GetString(kFromKey))) {
    UndoMove();
    return then();
  }
  // Ended while the player was being moved: the rest is done now.
  if (user == account) {
    TakeOverAccount();
    return then();
  }
  LogInfo("A move to another account was cut off by the end of the game; the account tells how it ended");
  SettleMove([this, then, failCallback](std::optional<bool> isMoved) {
    if (isMoved.has_value()) return then();
    isMoveSettled = false;
    Queue(failCallback);
  });
}
