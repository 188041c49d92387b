// The save files and every key in them, for the save store's own use. Players' saves hold these names: never change
// one.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/save_file.h"

namespace save_keys {

constexpr const char* kAutoSavedFile = "AutoSavedGameData";
constexpr const char* kCollectablesFile = "CollectableItemData";
constexpr const char* kHistoryFile = "SaveChatData";
constexpr const char* kPaidOptionsFile = "IsUseItemData";

inline SaveFile& AutoSaved() { return SaveFile::Open(kAutoSavedFile); }
inline SaveFile& Collectables() { return SaveFile::Open(kCollectablesFile); }
inline SaveFile& History() { return SaveFile::Open(kHistoryFile); }
inline SaveFile& PaidOptions() { return SaveFile::Open(kPaidOptionsFile); }

// In AutoSaved.
constexpr const char* kChatId = "ChatID";
// The row whose leave has begun, how many of its command slots have run, and the branch it takes.
constexpr const char* kLeavingChatId = "LeavingChatID";
constexpr const char* kLeftSlots = "LeftSlots";
constexpr const char* kLeavingNextId = "LeavingNextID";
constexpr const char* kTutorialId = "TutorialID";
constexpr const char* kAttendanceId = "AttendanceID";
constexpr const char* kLobbyId = "LobbyID";
constexpr const char* kCharacterId = "CharacterID";
constexpr const char* kAgreeToTerms = "agreeToTerms";
constexpr const char* kLobbyAdTime = "lobbyAdTime";
constexpr const char* kRewardedAdCnt = "RewardedAdCnt";
constexpr const char* kRewardedAdEarnCnt = "RewardedAdEarnCnt";
constexpr const char* kInterstitialAdCnt = "InterstitialAdCnt";
constexpr const char* kLogEventChapter = "logEventChapter";
constexpr const char* kLastLoginTime = "LastLoginTime";
constexpr const char* kLastAttendanceTime = "LastAttendanceTime";
constexpr const char* kBackGroundImg = "BackGroundImg";
constexpr const char* kMusicHistory = "BackgroundMusicHistory";
// The pass through the story, and the rows of it whose effects the account has: {"row": "writer"}.
constexpr const char* kStoryRun = "StoryRun";
constexpr const char* kStoryRows = "StoryRows";

// In Collectables.
constexpr const char* kTicket = "Ticket";
constexpr const char* kGem = "Gem";

// In History.
constexpr const char* kChatDataList = "ChatDataList";

// One int or bool for each row of a table, under the prefix followed by the row's key.
template <class T>
struct RowKeys {
  SaveFile& (*file)();
  std::string_view prefix;

  std::string Key(int index) const { return std::string(prefix) + std::to_string(index); }
  bool Has(int index) const { return file().HasKey(Key(index)); }

  T Get(int index) const {
    if constexpr (std::is_same_v<T, bool>)
      return file().GetBool(Key(index));
    else
      return file().GetInt(Key(index));
  }

  void Set(int index, T value) const {
    if constexpr (std::is_same_v<T, bool>)
      file().SetBool(Key(index), value);
    else
      file().SetInt(Key(index), value);
  }
};

constexpr RowKeys<bool> kEnd{AutoSaved, "EndID_"};
constexpr RowKeys<bool> kEvent{AutoSaved, "EventsData_"};
constexpr RowKeys<int> kStat{AutoSaved, "Stat_"};
constexpr RowKeys<bool> kAlert{AutoSaved, "Alert_"};

constexpr RowKeys<int> kItem{Collectables, "ItemData_"};
constexpr RowKeys<int> kIncreaseStat{Collectables, "IncreaseStatDataKey_"};
constexpr RowKeys<int> kProductBuyCnt{Collectables, "StoreProductBuyCntKey_"};
constexpr RowKeys<bool> kGallery{Collectables, "Gallery_"};
constexpr RowKeys<bool> kGalleryHint{Collectables, "GalleryHint_"};
constexpr RowKeys<bool> kInformation{Collectables, "CharacterInfo_"};
constexpr RowKeys<bool> kCharacterState{Collectables, "CharacterState_"};
constexpr RowKeys<bool> kItemReward{Collectables, "ItemRewardData_"};
constexpr RowKeys<bool> kInformationReward{Collectables, "InformationRewardData_"};
constexpr RowKeys<bool> kSideStoryBought{Collectables, "IsBuySideStoryKey_"};
constexpr RowKeys<bool> kSideStoryEnded{Collectables, "IsEndSideStoryKey_"};

// In the preferences.
constexpr RowKeys<bool> kSideStoryAnnounced{Preferences, "IsSideStoryOpenKey_"};
constexpr const char* kIsFirstLogin = "IsFirstLogin";
constexpr const char* kIsVibration = "IsVibration";
constexpr const char* kIsVnAuto = "IsVnAuto";
constexpr const char* kUid = "UID";
// The stamp of the cloud record that the save follows: a record made anew, as after a reset, has another.
constexpr const char* kRecordStamp = "RecordStamp";
constexpr const char* kSignType = "SignType";
constexpr const char* kTicketAgreement = "PlayerTicketManagingAgreementState";
constexpr const char* kAdState = "UserAdState";
constexpr const char* kLastInterstitialTime = "LastInterstitialAdDisplayTime";
constexpr const char* kLastRewardedAdTime = "LastRewardedAdDisplayTime";
constexpr const char* kStopNotice = "SetCheckStopNotice_NOTICE";
constexpr const char* kStopAdNotice = "SetCheckStopNotice_AD";
constexpr const char* kStopPromotionNotice = "SetCheckStopNotice_CLOSS_PROMOTION";

// The saved stage, also in the preferences; a side story puts kSidePrefix before each.
constexpr const char* kSidePrefix = "side";
constexpr const char* kStagePortrait = "skipCharacterThumbnail";  // + slot
constexpr const char* kStageSpeaker = "lastCharacterThumbnail";
constexpr const char* kStageBackground = "skipBackGroundStr";
constexpr const char* kStageIllustration = "skipVnillustrationStr";
constexpr const char* kStageEffect = "skipBackGroundEffectStr";
constexpr const char* kStageMusic = "skipBgmStr";
constexpr const char* kStageZoom = "skipZoomScale";  // + slot
constexpr const char* kStageZoomY = "skipZoomYpos";

}  // namespace save_keys
