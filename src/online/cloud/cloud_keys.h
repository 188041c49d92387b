// The layout of the cloud database, shared by the game and the operator console.
#pragma once

namespace cloud_keys {

// From the root.
inline constexpr char kUsers[] = "Users";                       // a node for each player, by user id
inline constexpr char kGlobalMailBox[] = "MailBox";             // kGlobalMailPrefix + number -> mail
inline constexpr char kGlobalMailCounter[] = "Version/MailID";  // the number of the next global mail
inline constexpr char kLog[] = "Log";
inline constexpr char kGlobalMailPrefix[] = "mail";

// In a player's node.
inline constexpr char kUserData[] = "userData";
inline constexpr char kDeviceId[] = "deviceID";
inline constexpr char kCreateAccountTime[] = "createAccountTime";
inline constexpr char kIsUseItem[] = "isUseItem";
inline constexpr char kCommand[] = "command";
inline constexpr char kMail[] = "mail";

// In a player's kMail.
inline constexpr char kMailBox[] = "mailBox";
inline constexpr char kGetMail[] = "getMail";      // the mails that were claimed or have expired
inline constexpr char kExpiryReceipt[] = "false";  // under kGetMail, for a mail that expired unclaimed
inline constexpr char kMailId[] = "mailId";        // the first global mail not yet copied

// In a mail.
inline constexpr char kMailTitle[] = "title";
inline constexpr char kMailDesc[] = "desc";
inline constexpr char kMailType[] = "type";
inline constexpr char kMailCount[] = "count";
inline constexpr char kMailIndex[] = "index";
inline constexpr char kMailTime[] = "time";

// In a player's kUserData: the fields of UserData,
inline constexpr char kTicket[] = "ticket";
inline constexpr char kGem[] = "gem";
inline constexpr char kId[] = "id";
inline constexpr char kTutorialId[] = "tutorialId";
inline constexpr char kAttendanceCnt[] = "attendanceCnt";
inline constexpr char kLobbyId[] = "lobbyID";
inline constexpr char kAgreeToTerms[] = "agreeToTerms";
inline constexpr char kLobbyAdTime[] = "lobbyAdTime";
inline constexpr char kStat[] = "stat";
inline constexpr char kIncreaseStat[] = "increaseStat";
inline constexpr char kStoreProductBuyCnt[] = "storeProductBuyCnt";
inline constexpr char kItem[] = "item";
inline constexpr char kSideStoryBuy[] = "sideStoryBuy";
inline constexpr char kSideStoryEnd[] = "sideStoryEnd";
inline constexpr char kEnd[] = "end";
inline constexpr char kInformation[] = "information";
inline constexpr char kEventData[] = "eventData";
inline constexpr char kGallery[] = "gallery";
inline constexpr char kGalleryHint[] = "galleryHint";
inline constexpr char kItemReward[] = "itemReward";
inline constexpr char kInformationReward[] = "informationReward";
inline constexpr char kCharacterState[] = "characterState";
inline constexpr char kRewardedAdWatchCnt[] = "rewardedAdWatchCnt";
inline constexpr char kRewardedAdEarnCnt[] = "rewardedAdEarnCnt";
inline constexpr char kInterstitialAdCnt[] = "interstitialAdCnt";
inline constexpr char kLogEventChapter[] = "logEventChapter";
// the number of the last change of a count that each writer has made here, written in the same update as the count
// (a device's key is its escaped device id), so that a writer whose answer was lost can tell whether the change landed,
inline constexpr char kCountWrites[] = "countWrites";
// The operator console's keys there begin so; staff alone may write them, so no copy of a record by the game holds
// them.
inline constexpr char kConsoleWriterPrefix[] = "console-";
// The pass through the story that the account is in, a count that each restart from an ending, a dream, a death or a
// checkpoint raises by one,
inline constexpr char kStoryRun[] = "storyRun";
// and, by pass, the main-story rows whose effects the account has, each with the key under kCountWrites of the writer
// that applied them, written in the same update as those effects: kStoryRows/PASS/ROW -> writer.
inline constexpr char kStoryRows[] = "storyRows";
// A stamp made with the record, new each time the record is made anew, as after a reset: a device that followed an
// older record of the account knows by it that what it holds went with that record.
inline constexpr char kRecordStamp[] = "recordStamp";
// and four that only the mirror writes.
inline constexpr char kAdState[] = "adState";
inline constexpr char kTicketManagingAgreementState[] = "ticketManagingAgreementState";
inline constexpr char kLastLoginTime[] = "lastLoginTime";
inline constexpr char kLastAttendanceTime[] = "lastAttendanceTime";

}  // namespace cloud_keys
