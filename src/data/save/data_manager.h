// The player's save. Every setter writes at once, and no getter touches the disk.
//
// `Set...` applies a change that the player made, and hands it to the cloud mirror (where there is an `isFbSave`, only
// when that is true). `Adjust...` stores a value as it stands and tells nobody: it serves resets and cloud loads.
// An index is a row key of its table; one beyond the table is a logged warning and leaves the record's array alone.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/define.h"
#include "core/languages.h"
#include "core/mono_singleton.h"
#include "data/save/progress_mirror.h"
#include "data/save/save_listener.h"
#include "data/save/save_types.h"
#include "data/save/user_data.h"
#include "data/tables/rows.h"
#include "engine/os/date_time.h"

namespace qirn::util {

class DataManager : public MonoSingleton<DataManager> {
 public:
  static constexpr int skipCharacterCnt = 3;
  static constexpr int skipZoomCnt = 3;

  UserData userData;

  // State of this run.
  bool isSideStory = false;
  bool isChapterEndLobby = false;  // the lobby is entered from the end of a chapter
  bool isCanAttendance = false;
  bool isAccountLink = false;
  bool enableSaveGameData = false;  // false while the title screen is shown
  DateTime lastAttendanceTime;      // stored by the auto-save
  int tableVersion = 0;
  int myMailID = 0;
  int StoreProductPopupTimingChapter = 0;
  std::array<int, Define::GALLERY_LIST_CNT> galleryCntByID{};

  // Both are dropped when their component is destroyed.
  void SetMirror(Ref<ProgressMirror> value) { mirror = std::move(value); }
  void AddListener(Ref<SaveListener> listener);

  // The whole save

  // Opens the save files, so that nothing later waits for them. When one with progress in it has been lost, the next
  // loading pass takes the whole cloud record.
  void InitDefaultSaveFileSetting();
  // A new record at the stored row.
  void InitUserData();
  // The same, and both balances go back to the starting amounts until the cloud's have been read.
  void FirstInitUserData();
  void LoadChatID();
  void LoadGameDataFromAutoSavedGameData();
  // Only the record's arrays.
  void LoadArrays();
  void SaveGameDataToAutoSavedGameData();
  void SaveDataFromServerData() { SaveGameDataToAutoSavedGameData(); }
  // The auto-save, and the chat history while the main story plays.
  void TryToSaveUserGameData();
  // Back to a new player, keeping only the language. Nothing goes to the cloud.
  void DeleteAllData();
  // The player's progress goes (the story, the collection, the paid options and the chat history) with the account
  // that it belonged to, so that the next cloud record is taken whole, as on a new device. The sign-in, the options
  // and the preferences stay. Nothing goes to the cloud.
  void DeleteProgress();
  // Keeps three generations of the two progress files.
  void Backup();
  // False, and nothing changes, when there is no backup.
  bool ReStoreByBackup();

  // The place in the story

  int Id() const { return id; }
  // Saved only in the main story.
  void SetId(int rowId);
  // How many command slots of the current row `rowId` have run in a leave that has not ended, with what they changed
  // saved; 0 for any other row, and in a side story. A leave that a quit or a kill cut off goes on from there, so that
  // no effect comes twice.
  int LeftSlots(int rowId) const;
  // To be saved in one batch with what the slots changed, and set to 0 as the leave ends. Forgotten as soon as another
  // row becomes current. `nextId` is the branch that the leave took before its slots changed what its conditions test.
  void SetLeftSlots(int rowId, int count, int nextId);
  // The branch of a leave of `rowId` that has run some of its slots; none when there is no such leave.
  std::optional<int> LeavingNextId(int rowId) const;
  // The chapter of the row being played: while a side story plays, that story's number + 1.
  int Chapter() const { return id / RowIdSpan(); }
  int GetChapter() const { return Chapter(); }
  // The main story's chapter, also while a side story plays.
  int MainChapter() const { return userData.id / table_files::kChapterSpan; }
  bool IsChatIdInitiativeId() const { return id % RowIdSpan() == Define::CHAPTER_FIRST_NUM; }
  int RowIdSpan() const { return isSideStory ? table_files::kSideStorySpan : table_files::kChapterSpan; }

  DateTime LastLoginTime() const { return lastLoginTime; }
  // The minimum is ignored.
  void SetLastLoginTime(DateTime time);
  // When the lobby's video last paid out; its cool-down starts from there.
  void SetLobbyAdTime(DateTime time);
  std::string BackGroundImg() const;
  void SetBackGroundImg(const std::string& name);
  std::string GetBackgroundMusicHistory() const;
  void SetBackgroundMusicHistory(const std::string& fileName);

  // Currencies; never below 0

  int GetTicketAmount() const;
  int GetGemAmount() const;
  // `amount` is the change. The callbacks report on the cloud write.
  void SetTicketAmount(int amount, Action endCallback = {}, Action failCallback = {});
  void SetGemAmount(int amount, Action endCallback = {}, Action failCallback = {});
  void AdjustTicketAmount(int amount);
  void AdjustGemAmount(int amount);
  // True for any price that is not in tickets, gems or an item.
  bool IsEnoughMoney(PriceType type, int price, int itemIndex = 0) const;

  // Items

  int GetItemCnt(int index) const;
  // Capped at the item's maximum; an item of type 2 is not gained while it is held.
  void SetItemCnt(const Item& item, int changeValue);
  void AdjustItemCnt(int itemNum, int amount);
  // What the held items add to a stat.
  int GetItemStat(int statIndex) const;
  bool GetItemReward(int index) const;
  void SetItemReward(int index, bool flag, bool isFbSave);

  // Stats

  // The total: the table's value, the stored change, the increase and the held items.
  int GetStatValue(const Stat& stat) const;
  // 0, and logged, for a stat that has no row.
  int GetStatValue(int num) const;
  // The stored change alone.
  int GetStat(int index) const;
  void SetStat(int index, int changeValue, bool isNoti);
  void AdjustStat(int index, int value);
  // Only the stats whose `statType` is 1.
  void ResetStat(bool isFbSave);
  int GetIncreaseStat(int index) const;
  void SetIncreaseStat(int index, int buffValue);
  void AdjustIncreaseStat(int index, int value);
  void ResetIncreaseStat(bool isFbSave);

  // Story rows. What a main-story row gives (stats and items) counts once for the account in each pass through the
  // story, whichever device plays it: a device that comes to a row whose effects another device has given already goes
  // on without them. An ending, a dream, a death or a checkpoint restart begins a new pass, in which rows give again.

  // While one lives, the stats and items that change are what the main-story row `rowId` gives.
  class RowEffects {
   public:
    explicit RowEffects(int rowId);
    ~RowEffects();
    RowEffects(const RowEffects&) = delete;
    RowEffects& operator=(const RowEffects&) = delete;

   private:
    int outer;
  };
  // The row whose effects are being applied; 0 for none.
  int EffectRow() const { return effectRow; }
  int StoryRun() const;
  // Mirrored.
  void StartStoryRun();
  // A pass other than this one begins with no row applied.
  void AdjustStoryRun(int run);
  // The rows of this pass whose effects the account has, each with the writer that gave them: "" for this device.
  std::map<int, std::string> AppliedRows() const;
  void AdjustAppliedRows(const std::map<int, std::string>& rows);
  bool IsRowAppliedElsewhere(int rowId) const;

  // Endings, events and side stories. An ending once reached, or a story once bought, stays so until the reset.

  bool GetEndData(int index) const;
  void SetEndData(int index, bool flag, bool isFbSave);
  bool IsEnding() const;
  bool GetAllEnding() const;
  bool GetEvent(int index) const;
  void SetEvent(int index, bool flag, bool isFbSave);
  void ResetEventLog(bool isFbSave);
  bool IsBuySideStory(int storyNum) const;
  // A purchase is always mirrored.
  void SetBuySideStory(int storyNum, bool isBuy);
  bool IsEndSideStory(int storyNum) const;
  void SetEndSideStory(int storyNum, bool isEnd, bool isFbSave);
  // Whether the red dot has been raised for this story having opened.
  bool GetSideStoryAlertCheck(int storyNum) const;
  void SetSideStoryAlertCheck(int storyNum, bool isOpen);

  // The album and the profiles. `isNoti` raises the red dot.

  bool GetGalleryState(int index) const;
  void SetGalleryState(int index, bool value, bool isNoti, bool isFbSave);
  bool GetGalleryHintState(int index) const;
  void SetGalleryHintState(int index, bool value, bool isFbSave);
  bool GetCharacterInformation(int index) const;
  void SetCharacterInformation(int index, bool value, bool isNoti, bool isFbSave);
  bool GetInformationReward(int index) const;
  void SetInformationReward(int index, bool flag, bool isFbSave);
  bool GetCharacterState(int index) const;
  void SetCharacterState(int index, bool flag, bool isNoti, bool isFbSave);

  bool GetAlert(AlertType type) const;
  void SetAlert(AlertType type, bool value);
  bool IsProfileAlert() const;

  // The shop, ads and notices

  int GetStoreProductBuyCnt(int productNum) const;
  void SetStoreProductBuyCnt(int productNum, int changeValue);
  void AdjustStoreProductBuyCnt(int productNum, int value);
  // As the cloud holds it, as after a purchase that it did not take; nothing is mirrored.
  void AdjustSideStoryBuy(int storyNum, bool isBuy);
  // Kept on disk at once: a run that ends before the next save still agreed.
  void SetAgreeToTerms(bool hasAgreed);
  // Also before the save has been loaded.
  bool HasAgreedToTerms() const;
  bool IsOpenProduct(const StoreProduct& product) const;
  // How many products are paid for with a video.
  static int GetStoreAdCnt();
  // True when ads have been removed.
  bool GetAdState() const;
  void SetAdState(bool flag, bool isFbSave);
  // Each adds one.
  void SetRewardedAdCnt(bool isFbSave);
  void SetRewardedAdEarnCnt(bool isFbSave);
  void SetInterstitialAdCnt(bool isFbSave);
  void SetLogEventChapter(int chapter, bool isFbSave);
  // True while the last interstitial is too recent for another.
  bool IsSkipForCoolTime() const;
  void SetLastInterstitialAdDisplayedTime();
  // Lengthens the running cool-down by two minutes.
  void UpdateLastInterstitialAdDisplayedTime();
  std::string GetLastRewardedAdDisplayTime() const;
  void SetLastRewardedAdDisplayTime(DateTime time);
  // "Don't show again today."
  bool GetCheckStopNotice(NoticeType type) const;
  void SetCheckStopNotice(NoticeType type);

  // The main story's chat history, and the options already paid for

  // Without the current row, which is shown again; empty when it belongs to another chapter.
  ChatHistory LoadChatData() const;
  void SaveChatData(const ChatHistory& history);
  void SaveChatDataWithEmptyData() { SaveChatData({}); }
  // The entries that belong in the backlog.
  static ChatHistory CalcVnLogData(const ChatHistory& history);
  bool HasPaidOptions() const;
  // The keys under which the cloud record keeps the paid options.
  static std::vector<std::string> PaidOptionKeys();
  bool GetUseItemData(int rowId, int selectIndex) const;
  void SetUseItemData(int rowId, int selectIndex, bool isFbSave);

  // The saved stage. A side story has its own, so it leaves the main story's alone. A portrait of -1 is none.

  int GetSkipCharacterThumbnail(int slot) const;
  void SetSkipCharacterThumbnail(int slot, int thumbnail);
  int LastCharacterThumbnail() const;
  void SetLastCharacterThumbnail(int thumbnail);
  std::string SkipBackGroundStr() const;
  void SetSkipBackGroundStr(const std::string& name);
  std::string SkipVnillustrationStr() const;
  void SetSkipVnillustrationStr(const std::string& name);
  std::string SkipBackGroundEffectStr() const;
  void SetSkipBackGroundEffectStr(const std::string& name);
  std::string SkipBgmStr() const;
  void SetSkipBgmStr(const std::string& name);
  float GetSkipZoomScale(int slot) const;
  void SetSkipZoomScale(int slot, float scale);
  float SkipZoomYpos() const;
  void SetSkipZoomYpos(float y);
  void ResetVnSkipData();

  // The account

  // True until the whole cloud record has been read on this device.
  bool IsFirstLogin() const;
  void SetIsFirstLogin(bool value);
  // The cloud user whose progress this save holds.
  std::string UID() const;
  void SetUID(const std::string& uid);
  // The stamp of that user's cloud record, made with the record; "" when not known.
  std::string RecordStamp() const;
  void SetRecordStamp(const std::string& stamp);
  SignType SignInType() const;
  void SetSignInType(SignType type);
  bool TicketManagingAgreementState() const;
  void SetTicketManagingAgreementState(bool agreed);

  // Options and play flags

  // Takes the device's language when none has been chosen.
  void InitLanguageSetting();
  // Stores and returns the device's language if that is offered, else English.
  Languages GetSystemLanguageSetting();
  Languages LanguageSetting() const;
  void SetLanguageSetting(Languages language);
  float BackgroundMusicVolume() const;
  void SetBackgroundMusicVolume(float volume);
  float EffectSoundVolume() const;
  void SetEffectSoundVolume(float volume);
  float ChatAppearingSpeed() const;
  void SetChatAppearingSpeed(float speed);
  bool IsVibration() const;
  void SetIsVibration(bool value);
  bool IsVnAuto() const;
  void SetIsVnAuto(bool value);
  bool DidEndCreditDisplayed() const;
  void SetDidEndCreditDisplayed(bool displayed);
  int ClearCount() const;
  void SetClearCount(int count);
  bool GetNoticeForceCloseCheckDAY();
  void SetNoticeForceCloseCheckDAY();

 private:
  void ForEachListener(const std::function<void(SaveListener&)>& call) const;
  template <class Method, class... Args>
  void Mirror(bool wanted, Method method, Args... args) const {
    if (wanted && mirror) Guarded("the cloud mirror", [&] { ((*mirror).*method)(std::move(args)...); });
  }
  void RecoverLostRow();
  // The effects of the row being applied were given on another device already.
  bool IsGivenElsewhere() const;
  void NoteRowGiven();
  // `AppliedRows`, parsed again only when the stored text changed: a skip looks it up at every row that it passes.
  // Holds also the rows noted since, until they are stored at the end of the save batch.
  const std::map<int, std::string>& ReadAppliedRows() const;
  void StoreAppliedRows();
  void ForgetLeave();
  static ChatHistory StoredChatData();
  void ShowMoneyChange(PriceType type, int amount) const;
  std::string StageKey(std::string_view key) const;

  int id = 0;
  int effectRow = 0;
  mutable std::string appliedRowsText;
  mutable std::map<int, std::string> appliedRows;
  mutable bool appliedRowsUnstored = false;  // `appliedRows` holds more than `appliedRowsText`
  DateTime lastLoginTime;
  Ref<ProgressMirror> mirror;
  std::vector<Ref<SaveListener>> listeners;
};

}  // namespace qirn::util

using qirn::util::DataManager;
