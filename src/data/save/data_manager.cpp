// The save as a whole: loading, the auto-save, the reset and the backups.
#include "data/save/data_manager.h"

#include <algorithm>

#include "core/setting.h"
#include "data/save/save_keys.h"
#include "engine/engine.h"

using namespace save_keys;

namespace qirn::util {
namespace {

// Keeps the player's record in step between the in-memory `userData` and the keyed save files, and
// handles the loss, reset and backup of those files. Loading settles the story row first, then the
// counters and arrays; the auto-save writes the main values back. `id` is the row being played and
// `userData.id` the main story's place, and `isSideStory` decides whether a move changes both.
// Resets tell the listeners first, then delete the files and store a fresh record within one
// `SaveBatch`, and finally report the changed alerts.
constexpr int kBackupGenerations = 3;

std::string BackupName(std::string_view file, int generation) { return fmt::format("{}.bak{}", file, generation); }

// A generation that does not exist is skipped, so the callers need not know how many backups there
// are yet.
void MoveBackup(std::string_view file, int from, int to) {
  SaveFile& backup = SaveFile::Open(BackupName(file, from));
  if (backup.Exists()) backup.RenameTo(BackupName(file, to));
}

// Older versions kept parts of the save in folders.
void DeleteOlderFolders() {
  for (const char* name : {"PlayerData", kCollectablesFile, kHistoryFile, kAutoSavedFile, kPaidOptionsFile}) {
    const std::filesystem::path folder = Engine::Current().Options().dataFolder / name;
    std::error_code ignored;
    // These names also belong to save files, so only a directory may be removed. The `error_code`
    // overloads report a failure there instead of throwing.
    if (std::filesystem::is_directory(folder, ignored)) std::filesystem::remove_all(folder, ignored);
  }
}

}  // namespace

void DataManager::AddListener(Ref<SaveListener> listener) {
  // Drops dead references and an earlier entry for the same listener, so that one added twice is
  // still called once, now as the last.
  std::erase_if(listeners, [&](const Ref<SaveListener>& known) { return !known || known == listener; });
  listeners.push_back(std::move(listener));
}

// A screen that fails must not cost the player the change that it was being told of.
void DataManager::ForEachListener(const std::function<void(SaveListener&)>& call) const {
  // Walks a copy, because a listener may add another during its call and so reallocate the vector.
  for (const Ref<SaveListener>& listener : std::vector(listeners))
    if (listener) Guarded("a listener of the save", [&] { call(*listener); });
}

void DataManager::InitDefaultSaveFileSetting() {
  for (auto open : {AutoSaved, Collectables, History, PaidOptions, Preferences}) open();
  // Either file missing asks for the whole cloud record; the user's id is cleared only when the
  // auto-save is the one that is gone. If a first login is already pending, nothing needs marking.
  if (IsFirstLogin() || (AutoSaved().Exists() && Collectables().Exists())) return;
  const SaveBatch batch;
  SetIsFirstLogin(true);
  if (!AutoSaved().Exists()) SetUID("");  // the place in the story went with it
}

void DataManager::SetAgreeToTerms(bool hasAgreed) {
  // The record must change too, since the next auto-save writes its `agreeToTerms` over the stored
  // one.
  userData.agreeToTerms = hasAgreed;
  AutoSaved().SetBool(kAgreeToTerms, hasAgreed);
}

bool DataManager::HasAgreedToTerms() const { return userData.agreeToTerms || AutoSaved().GetBool(kAgreeToTerms); }

void DataManager::InitUserData() {
  userData = UserData::ForLoadedTables();
  LoadChatID();
}

void DataManager::FirstInitUserData() {
  InitUserData();
  AdjustTicketAmount(Settings().GetDefaultTicket());
  AdjustGemAmount(Settings().GetDefaultGem());
}

// The record takes the row even while a side story is marked as playing, or the next auto-save would store its 0.
void DataManager::LoadChatID() {
  userData.id = AutoSaved().GetInt(kChatId, Define::DefaultChatDataID);
  SetId(userData.id);
}

void DataManager::SetId(int rowId) {
  id = rowId;
  // In a side story only `id` moves, so `userData.id`, the stored row and an unfinished leave of
  // the main story stay as they are.
  if (isSideStory) return;
  const SaveBatch batch;
  userData.id = rowId;
  AutoSaved().SetInt(kChatId, rowId);
  // Setting the same row again, as `LoadChatID` does at a start, keeps the unfinished leave: with
  // a leave of row 1001 stored, `SetId(1001)` keeps it and `SetId(1002)` forgets it.
  if (AutoSaved().HasKey(kLeavingChatId) && AutoSaved().GetInt(kLeavingChatId) != rowId) ForgetLeave();
}

int DataManager::LeftSlots(int rowId) const {
  const SaveFile& file = AutoSaved();
  if (isSideStory || rowId != id || file.GetInt(kLeavingChatId) != rowId) return 0;
  return file.GetInt(kLeftSlots);
}

void DataManager::SetLeftSlots(int rowId, int count, int nextId) {
  if (isSideStory || rowId != id) return;
  if (count == 0) return ForgetLeave();
  const SaveBatch batch;
  AutoSaved().SetInt(kLeavingChatId, rowId);
  AutoSaved().SetInt(kLeftSlots, count);
  AutoSaved().SetInt(kLeavingNextId, nextId);
}

std::optional<int> DataManager::LeavingNextId(int rowId) const {
  // The key is tested by itself because a leave stored without a branch must give none, not
  // whatever `GetInt` returns for a missing key.
  if (LeftSlots(rowId) == 0 || !AutoSaved().HasKey(kLeavingNextId)) return std::nullopt;
  return AutoSaved().GetInt(kLeavingNextId);
}

void DataManager::ForgetLeave() {
  const SaveBatch batch;
  AutoSaved().DeleteKey(kLeavingChatId);
  AutoSaved().DeleteKey(kLeftSlots);
  AutoSaved().DeleteKey(kLeavingNextId);
}

void DataManager::LoadGameDataFromAutoSavedGameData() {
  LoadChatID();
  // Only a stored 0 counts as lost; a missing key has already given `DefaultChatDataID`. This
  // needs `LoadChatID` to have run, as it sets `id`.
  if (id == 0) RecoverLostRow();

  const SaveFile& file = AutoSaved();
  const UserData defaults;
  userData.tutorialId = file.GetInt(kTutorialId);
  userData.attendanceCnt = file.GetInt(kAttendanceId);
  userData.lobbyID = file.GetInt(kLobbyId);
  userData.characterID = file.GetInt(kCharacterId, defaults.characterID);
  userData.lobbyAdTime = file.GetString(kLobbyAdTime, defaults.lobbyAdTime);
  userData.rewardedAdWatchCnt = file.GetInt(kRewardedAdCnt);
  userData.rewardedAdEarnCnt = file.GetInt(kRewardedAdEarnCnt);
  userData.interstitialAdCnt = file.GetInt(kInterstitialAdCnt);
  userData.logEventChapter = file.GetInt(kLogEventChapter);
  userData.agreeToTerms = file.GetBool(kAgreeToTerms);
  userData.ticket = GetTicketAmount();
  userData.gem = GetGemAmount();
  lastAttendanceTime = file.GetDateTime(kLastAttendanceTime);
  // A minimum is ignored here and leaves `lastLoginTime` as it was, while `lastAttendanceTime`
  // takes whatever was read.
  SetLastLoginTime(file.GetDateTime(kLastLoginTime));
  LoadArrays();
}

// The last message that the player saw is the best guess at where they were.
void DataManager::RecoverLostRow() {
  userData.id = Define::DefaultChatDataID;
  // Runs to the end so that the last entry with a row wins: ids 1001, 0, 1005, 0 give 1005. With
  // no such entry the default row stays.
  for (const SavedChatData& entry : StoredChatData())
    if (entry.id != 0) userData.id = entry.id;
  SetId(userData.id);
}

// Without this, a full upload after a restart would replace the cloud's arrays with empty ones.
void DataManager::LoadArrays() {
  // The array's own length sets the range, so each index read from the keys has a place in the
  // record.
  auto load = [](auto& array, const auto& keys) {
    for (int index = 0; index < std::ssize(array); ++index) array[index] = keys.Get(index);
  };
  load(userData.stat, kStat);
  load(userData.increaseStat, kIncreaseStat);
  load(userData.storeProductBuyCnt, kProductBuyCnt);
  load(userData.item, kItem);
  load(userData.sideStoryBuy, kSideStoryBought);
  load(userData.sideStoryEnd, kSideStoryEnded);
  load(userData.information, kInformation);
  load(userData.eventData, kEvent);
  load(userData.gallery, kGallery);
  load(userData.galleryHint, kGalleryHint);
  load(userData.itemReward, kItemReward);
  load(userData.informationReward, kInformationReward);
  load(userData.characterState, kCharacterState);
  for (int index = 0; index < std::ssize(userData.end); ++index) userData.end[index] = GetEndData(index);
}

void DataManager::SaveGameDataToAutoSavedGameData() {
  const SaveBatch batch;
  // The argument is a change, not a balance, so 0 does not empty the purse.
  SetTicketAmount(0);
  SetGemAmount(0);

  SaveFile& file = AutoSaved();
  // Takes `userData.id` rather than `id`, which holds the side story's row while one plays and
  // would overwrite the main story's place.
  file.SetInt(kChatId, userData.id);
  file.SetString(kLobbyAdTime, userData.lobbyAdTime);
  file.SetInt(kTutorialId, userData.tutorialId);
  file.SetBool(kAgreeToTerms, userData.agreeToTerms);
  // A time that was never set is not written, so it cannot replace one already in the file.
  if (!lastLoginTime.IsMin()) file.SetDateTime(kLastLoginTime, lastLoginTime);
  if (!lastAttendanceTime.IsMin()) file.SetDateTime(kLastAttendanceTime, lastAttendanceTime);
  // Writes back what the getter returns, so an empty name becomes the default image in the file.
  file.SetString(kBackGroundImg, BackGroundImg());
}

void DataManager::TryToSaveUserGameData() {
  SaveGameDataToAutoSavedGameData();
  // The stored history is the main story's, so a side story must not write its own over it.
  if (isSideStory) return;
  ForEachListener([this](SaveListener& listener) {
    if (const std::optional<ChatHistory> history = listener.CurrentChatHistory()) SaveChatData(*history);
  });
}

void DataManager::DeleteAllData() {
  // Read before the deletion, which takes the preferences as well, and set again after it.
  const Languages language = LanguageSetting();
  ForEachListener(&SaveListener::OnSaveReset);
  {
    const SaveBatch batch;
    for (auto file : {PaidOptions, AutoSaved, Collectables, History, Preferences}) file().Delete();
    SetLanguageSetting(language);

    // Has to come before `FirstInitUserData`, whose `SetId` would otherwise return early and store
    // no row.
    isSideStory = false;
    myMailID = 0;
    // Without this, the auto-save below would write the old attendance time into the new file.
    lastAttendanceTime = DateTime::Min();
    FirstInitUserData();
    SaveGameDataToAutoSavedGameData();
  }
  DeleteOlderFolders();
  ForEachListener(&SaveListener::OnAlertChanged);
}

void DataManager::DeleteProgress() {
  ForEachListener(&SaveListener::OnSaveReset);
  {
    const SaveBatch batch;
    for (auto file : {PaidOptions, AutoSaved, Collectables, History}) file().Delete();
    // A run that ends before the record has been applied applies it at the next start.
    SetIsFirstLogin(true);
    SetUID("");
    isSideStory = false;
    lastAttendanceTime = DateTime::Min();
    // Unlike `DeleteAllData`, this gives no starting tickets or gems.
    InitUserData();
    SaveGameDataToAutoSavedGameData();
  }
  ForEachListener(&SaveListener::OnAlertChanged);
}

void DataManager::Backup() {
  for (const char* name : {kAutoSavedFile, kCollectablesFile}) {
    if (!SaveFile::Open(name).Exists()) continue;
    // The oldest goes first, then 2 becomes 3 and 1 becomes 2, so each rename finds its target
    // free. The live file is copied, not renamed, because it stays in use.
    SaveFile::Open(BackupName(name, kBackupGenerations)).Delete();
    for (int generation = kBackupGenerations - 1; generation >= 1; --generation)
      MoveBackup(name, generation, generation + 1);
    SaveFile::Open(name).CopyTo(BackupName(name, 1));
  }
}

bool DataManager::ReStoreByBackup() {
  bool restored = false;
  for (const char* name : {kAutoSavedFile, kCollectablesFile}) {
    SaveFile& newest = SaveFile::Open(BackupName(name, 1));
    // Each file is restored by itself, so one may go back while the other stays. The generations
    // then close up, 2 to 1 and 3 to 2, and another call goes back one step further.
    if (!newest.Exists() || !newest.RenameTo(name)) continue;
    restored = true;
    for (int generation = 2; generation <= kBackupGenerations; ++generation)
      MoveBackup(name, generation, generation - 1);
  }
  return restored;
}

void DataManager::SetLastLoginTime(DateTime time) {
  if (!time.IsMin()) AutoSaved().SetDateTime(kLastLoginTime, lastLoginTime = time);
}

void DataManager::SetLobbyAdTime(DateTime time) {
  // Both copies change together, as the auto-save stores the record's text again.
  userData.lobbyAdTime = time.ToString();
  AutoSaved().SetString(kLobbyAdTime, userData.lobbyAdTime);
}

std::string DataManager::BackGroundImg() const {
  const std::string name = AutoSaved().GetString(kBackGroundImg);
  return name.empty() ? Define::DEFAULT_BG_IMG : name;
}

void DataManager::SetBackGroundImg(const std::string& name) { AutoSaved().SetString(kBackGroundImg, name); }

std::string DataManager::GetBackgroundMusicHistory() const { return AutoSaved().GetString(kMusicHistory); }

void DataManager::SetBackgroundMusicHistory(const std::string& fileName) {
  AutoSaved().SetString(kMusicHistory, fileName);
}

}  // namespace qirn::util
