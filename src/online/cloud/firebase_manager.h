// The game's side of the cloud: the signed-in account, the mirror of the player's progress, the mailbox, the rule of
// one device per account, the version gate, analytics and the download of the tables.
//
// Callbacks may be empty, and come on a later frame. An operation with a fail callback reports to exactly one of its
// two, also when nobody is signed in; the mirror writes are then silently dropped instead.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/mono_singleton.h"
#include "data/save/progress_mirror.h"
#include "data/save/save_types.h"
#include "online/cloud/mail_data.h"
#include "services/cloud/cloud_user.h"

namespace services {
class CloudAuth;
class CloudDatabase;
class DatabaseRef;
struct DatabaseResult;
class DatabaseWatch;
class RemoteConfig;
}  // namespace services
class UnsentChanges;

class FirebaseManager : public MonoSingleton<FirebaseManager>, public ProgressMirror {
 public:
  FirebaseManager();
  ~FirebaseManager() override;

  std::optional<services::CloudUser> user;  // follows Auth()
  std::string userId;                       // of the last user of this run; a sign-out leaves it
  std::string appDownloadURL;
  bool isDataLoad = false;  // the start-up sequence has the player's data in place
  bool isVersionCheck = false;
  bool isTableVersionCheck = false;
  bool isRemoveProc = false;  // the player's node is being removed, so nothing is mirrored

  std::string tablePath;                  // ends in "/"
  std::optional<int> serverTableVersion;  // the number that the server published when last asked; none before

  // The account (firebase_manager.cpp)

  services::CloudAuth& Auth() { return *auth; }
  services::CloudDatabase& Database() { return *database; }
  // Users/UID, with that user's rights.
  services::DatabaseRef NodeOf(const services::CloudUser& account) const;
  void InitializeFirebase() { AuthStateChanged(); }
  // Removes the player's whole node. `failCallback` runs when it is known to be there still, and also when it cannot
  // be found out whether it went; what it held is then written back.
  void DeleteAllData(Action endCallback, Action failCallback = {});
  void LogEvent(const std::string& eventName) override;

  // Sets `isVersionCheck`, or shows the update popup.
  void VersionCheck();
  static bool IsValidVersion(std::string_view serverVersion);

  // Claims the account for this device, and from then on quits when another device claims it.
  void SaveDeviceId();
  void CheckDeviceIdSame(Action endCallback, Action failCallback);
  void DeviceDuplicationLogOut();

  // The mirror (progress_writes.cpp). Each write sends the value that the save store holds at the call.

  // One child of the record.
  void Save(const std::string& path, const nlohmann::json& value, Action endCallback = {}, Action failCallback = {});
  // Several children of the record, or of the player's node, in one update.
  void Save(const nlohmann::json& dic);
  void UseItemSave(const nlohmann::json& dic);

  void SaveCreateAccountTime();
  void SaveCommand(int id);
  // The first row of the current chapter; nothing in a side story.
  void SaveId();
  void SaveTicket(int change, Action endCallback, Action failCallback) override;
  void SaveGem(int change, Action endCallback, Action failCallback) override;
  void SaveTutorialId();
  void SaveLobbyID();
  void SavelobbyAdTime();
  void SaveLastLoginTime();
  void SaveAttendance();
  void SaveTicketManagingAgreementState();
  void SaveLogEventChapter() override;
  void SaveRewardedAdCnt() override;
  void SaveRewardedAdEarnCnt() override;
  void SaveInterstitialAdCnt() override;
  void SaveAdState() override;
  void SaveSideStoryBuy(int id) override;
  void SaveSideStoryEnd(int id) override;
  void SaveGallery(int id) override;
  void SaveItem(int id, int change, int row) override;
  void SaveStat(int id, int change, int row) override;
  void SaveIncreaseStat(int id, int change) override;
  void ClearStat(int id) override;
  void ClearIncreaseStat(int id) override;
  void SaveStoryRun() override;
  void SaveItemReward(int id) override;
  void SaveInformationReward(int id) override;
  void SaveCharacterState(int id) override;
  void SaveInformation(int id, bool flag) override;
  void SaveStoreProduct(int id, int change) override;
  void SaveEnd(int id) override;
  void SaveEvent(int id) override;
  void SaveIsUseItem(const std::string& key) override;

  // The whole record (record_transfer.cpp). When one of the two loads finds that the service does not know the stored
  // sign-in, the sign-in type is None by the time of the fail callback: the player has to sign in again.

  void SaveData(Action endCallback, Action failCallback = {});
  // The signed-in account has taken the place of `fromUserId`, with a copy of its record: what the copy lacks of
  // this device's changes goes to the new one.
  void AdoptUnsentChanges(const std::string& fromUserId, const nlohmann::json& copiedRecord);
  void LoadData(Action endCallback, Action failCallback = {});
  // Succeeds only when both balances have been applied.
  void LoadMoneyData(Action endCallback, Action failCallback = {});
  // Whether the account has a record; none when that could not be found out.
  void IsContainsUser(const services::CloudUser& account, std::function<void(std::optional<bool>)> done);
  void IsUseItemLoad();
  void LoadChatID();
  // Of the signed-in player: a change that the cloud has not taken yet.
  bool HasUnsentChanges() const;

  // Moving the player to another account that is given a copy of their node, as a link does (account_move.cpp). The
  // move is noted on disk before the copy is sent, so that a run that ends before its outcome is known leaves it to the
  // next start, which finishes it whole or undoes it before it reads the record.

  // `type` is the sign-in type after the move. False when the move cannot be noted: the copy must not be sent then.
  bool NoteMove(const services::CloudUser& account, SignType type, const nlohmann::json& copy);
  // The copy is in the account, and the player goes on there, with what it lacks of this device's changes. False when
  // the player could not be moved; the copy is then taken out of the account again.
  bool TakeOverAccount();
  // The account has been read after its copy's answer was lost: `done` is told whether the player was moved there, and
  // none when it could not be read.
  void SettleMove(std::function<void(std::optional<bool>)> done);
  // The copy did not reach the account.
  void ForgetMove();
  // The copy may be in the account, which is not to be the player's: it is taken out again, in this run or a later one.
  void UndoMove();
  // A move is noted and not settled yet, so that a copy may be in an account that is not the player's. No other move
  // may start until it is.
  bool HasMoveUnderWay() const;

  // The mailbox (mail_delivery.cpp)

  void ReadMyMailId(Action endCallback);
  void ReadCommonMailId(std::function<void(int)> endCallback);
  // Copies the global mails from the player's counter up to `serverMailId`, then reads the mailbox.
  void NewCopyCommonMailToMyMailBox(int serverMailId);
  // The same by position instead of by number.
  void CopyCommonMailToMyMailBox(int serverMailId);
  void CopyMail(const std::string& key, const nlohmann::json& mailDic);
  // Hands each waiting mail to the hub's list.
  void ReadMailBox(Action endCallback = {}, Action failCallback = {});
  // Records a mail as claimed (`isGet`) or expired; it is never listed again.
  void RemoveMyMailBox(const MailData& data, bool isGet);
  // While one lives, the changes of counts are the reward of the mail `mailId`, and count only if no other device has
  // claimed that mail first.
  class MailClaim {
   public:
    explicit MailClaim(const std::string& mailId);
    ~MailClaim();
    MailClaim(const MailClaim&) = delete;
    MailClaim& operator=(const MailClaim&) = delete;

   private:
    std::string outer;
  };
  // While one lives, the changes of counts and the values saved with them are the daily reward of `day`, and count
  // only if the record shows no daily reward taken on that day: one a day for the account.
  class DailyReward {
   public:
    explicit DailyReward(DateTime day);
    ~DailyReward();
    DailyReward(const DailyReward&) = delete;
    DailyReward& operator=(const DailyReward&) = delete;

   private:
    std::string outer;
  };
  // While one lives, the changes of counts and the values saved are one purchase of `thing`, a path below the player's
  // node: they land together or not at all. It is not made, and nothing is paid, where the record shows the thing
  // owned already (`limit` of it, 1 for a thing had once; 0 for no limit), or where a balance or an item would go
  // below zero for its price; the device then takes back what it showed, and says so.
  class Purchase {
   public:
    Purchase(const std::string& thing, int limit);
    ~Purchase();
    Purchase(const Purchase&) = delete;
    Purchase& operator=(const Purchase&) = delete;

   private:
    std::string outer;
  };
  bool IsMailTaken(const std::string& id) const { return takenMails.contains(id); }

  // None while nobody is signed in.
  std::optional<services::DatabaseRef> GetPersonalMailRef() const;
  std::optional<services::DatabaseRef> GetMailRef() const;
  std::optional<services::DatabaseRef> GetMyMailIdRef() const;
  std::optional<services::DatabaseRef> GetMyDeviceIdRef() const;

  // The tables (table_download.cpp)

  // Brings the stored tables up to the server's version, has the common ones loaded and sets `isTableVersionCheck`.
  // While a table is neither stored nor to be had, it tells the player and offers to try again.
  Routine CheckTableVersion2();
  // `endCallback` runs only when every table arrived.
  Routine DownloadTableCor(Action endCallback);
  // Downloads every table again, for one found damaged, and keeps the version as `KeepTableVersion` does.
  Routine DownloadTablesAgainCor();
  // After a whole download: the server's version, or the stored one while the server has named none.
  void KeepTableVersion();
  void WriteTableVersion() const;

 protected:
  void OnCreate() override;
  // The counts go in the last chance, with the mirror's writes.
  void OnApplicationQuit() override;

 private:
  using MailFilter = std::function<bool(const std::string& key, int position)>;

  void AuthStateChanged();
  // Puts back what a removal that nobody could confirm took away, if it went, and holds this device's writes until
  // that is known.
  void RestoreRemovedNode();
  Routine RetryRestoreCor();
  // Sends every change noted and not yet landed.
  void SendUnsent();
  void FetchDataAsync();
  void FetchComplete(bool succeeded);
  void LogoutFunction(const nlohmann::json& deviceId);
  Routine QuitSoonCor();

  // A path below the signed-in player's node.
  std::optional<services::DatabaseRef> MyRef(std::string_view path) const;
  // Runs a callback after the present completion, on the main thread's queue.
  void Queue(Action callback);
  // Reads `node` for the signed-in player. A failure, nobody being signed in and a change of player meanwhile all go to
  // `failCallback`.
  void Read(const std::optional<services::DatabaseRef>& node, std::function<void(const nlohmann::json&)> onValue,
            Action failCallback = {});
  // The same for a child of the player's node; a sign-in that the service does not know is given up.
  void ReadOrSignOut(std::string_view key, std::function<void(const nlohmann::json&)> onValue, Action failCallback);
  void SignOutIfUnknown(const services::DatabaseResult& result);
  // The player's node went in a removal whose end an earlier run did not live to see: the device is wiped now, as the
  // removal's end would have, and the player signs in afresh. True when that was so.
  bool FinishRemoval(const nlohmann::json& record);
  // The account's node has gone since this device last played on it: it was reset on another device. What this device
  // held of it, sent or not, went with it, and the device starts afresh from a new record, whose counts then add up.
  void StartAfreshIfReset(const nlohmann::json& lastDevice, const nlohmann::json& record);
  // The account's record has been made anew since this device followed it, as after a reset elsewhere and a start on
  // another device: what this device held of the account went with the old record, and it takes the new one whole.
  bool StartAfreshIfReplaced(const nlohmann::json& record);
  // What this device left unsent was damaged, so it cannot tell its own unsent work from what the record holds: its
  // progress goes, and the record is taken as it stands, so that nothing is owned without its price. True when that
  // was so.
  bool TakeRecordIfUnsentDamaged(const nlohmann::json& record);
  // A move that an earlier run did not live to finish: an account that holds the copy becomes the player's, and one
  // that does not is forgotten; then `then`. `failCallback` when the account cannot be read.
  void FinishMove(Action then, Action failCallback);
  Routine RetryUndoCor();
  // Reads the record, with what an earlier run left unsent, which is sent on. `onRecord` is told whether the record
  // is to be taken whole: another device has had the account since this one, or this one lost what it left unsent.
  void ReadRecord(std::function<void(const nlohmann::json&, bool)> onRecord, Action failCallback);
  // Takes the record's balances and item counts, with the changes that it has yet to apply; none below zero.
  void TakeCounts(const nlohmann::json& record);
  // The record's pass through the story, and the rows of it that the account has applied.
  void TakeAppliedRows(const nlohmann::json& record);
  // The things of purchases that were not made, as the record holds them, and a word to the player.
  void TakeBackUnmadePurchases(const nlohmann::json& node);
  // Takes the whole record, as on a new device.
  void ApplyWholeRecord(const nlohmann::json& record, Action endCallback, bool isFromAnotherDevice = false);

  // Every mirror write ends here. `changes` holds paths below the player's node.
  void Mirror(const nlohmann::json& changes, Action endCallback = {}, Action failCallback = {});

  // Changes of counts (count_writes.cpp): each is added to what the cloud holds, in one conditional update with the
  // number of the change, and the game then takes what the cloud holds.
  void ChangeCount(const std::string& path, int change, Action endCallback = {}, Action failCallback = {});
  // `change` as UnsentChanges::NoteCount takes it, as an effect of the main-story row `row` (0 for none).
  void ChangeCountOfRow(const std::string& path, const nlohmann::json& change, int row);
  // `values`, paths below the player's node and their values, written in the same update as the counts changed before
  // them, so that a thing and its price land together or not at all.
  void SaveWithCounts(const nlohmann::json& values);
  // `changes` as UnsentChanges::NoteWithCounts takes them: counts, and values as {"to": value}.
  void NoteWithCounts(const nlohmann::json& changes);
  // A Purchase lives.
  bool IsPurchasing() const;
  void SendCounts();
  void OnCountsWritten(const std::string& writer, const services::DatabaseResult& result);
  Routine RetryCountsCor();
  void OnCloudAnswered();

  void CopyGlobalMails(int serverMailId, MailFilter isDue);
  void ListMails(const nlohmann::json& mailNode);

  bool HasEveryTable() const;
  // Leaves `serverTableVersion` as it was when the answer holds no number.
  Routine ReadServerTableVersion();
  void FinishTableCheck();

  std::unique_ptr<services::CloudAuth> auth;
  std::unique_ptr<services::CloudAuth> movingTo;  // holds the account of a move under way, as `auth` the player's
  std::unique_ptr<services::CloudDatabase> database;
  std::unique_ptr<UnsentChanges> unsentChanges;
  std::unique_ptr<services::RemoteConfig> remoteConfig;
  std::unique_ptr<services::DatabaseWatch> deviceWatch;
  std::set<std::string> takenMails;  // this user's, for reads that were under way when a mail was taken
  bool isLeaving = false;            // another device has the account
  bool isRestoring = false;          // see RestoreRemovedNode
  double restoreRetrySeconds = 0;
  double undoRetrySeconds = 0;
  bool isUndoingMove = false;
  bool isMoveSettled = false;  // what an earlier run left of a move, before the record was first read
  bool isSendingCounts = false;
  bool areCountsRefused = false;  // for the rest of this run; the next one sends them again
  bool hasOddCounts = false;      // the record holds a count as something else, which the game's own replaces
  double countRetrySeconds = 0;
  RoutineHandle countRetry;                                 // the pause before the counts are sent again
  bool isCountRetryContended = false;                       // the pause follows tries that all met another writer
  std::map<int, std::pair<Action, Action>> countCallbacks;  // by the number of the change
  std::string claimingMail;                                 // see MailClaim, DailyReward and Purchase
  // Of the last update of counts: the purchases that it marked done without making them, by thing, and whether for
  // their price (else because the thing was owned).
  std::map<std::string, bool> unmadePurchases;
};
