// Names for the interface's text ids, beside those that core/define.h holds. The wording, and a note on where each
// text shows, is in content/tables/Language/interface.csv and content/tables/BaseDB/interface.csv.
#pragma once

// Ids of the downloaded Language table, for StringTable::Lang.
namespace texts {

// The numbers are row ids that are looked up at run time, so a wrong one still compiles and shows
// another text, or "" when the table has no such row. They have gaps, so a new name needs a number
// whose row exists.
inline constexpr int kRemoveAdsMailTitle = 21;
// 28 to 36 are three runs of a question and its two answers: 28 with 29 and 30, 31 with 32 and 33,
// 34 with 35 and 36.
inline constexpr int kEnjoyingPrompt = 28;
inline constexpr int kEnjoyingYes = 29;
inline constexpr int kEnjoyingNo = 30;
inline constexpr int kReviewPrompt = 31;
inline constexpr int kReviewAccept = 32;
inline constexpr int kReviewDecline = 33;
inline constexpr int kFeedbackPrompt = 34;
inline constexpr int kFeedbackAccept = 35;
inline constexpr int kFeedbackDecline = 36;
inline constexpr int kSaveSucceeded = 40;
inline constexpr int kSaveFailed = 41;
inline constexpr int kChangeLanguagePrompt = 44;
inline constexpr int kOfferwallLoading = 49;
inline constexpr int kAdLoadFailed = 56;
inline constexpr int kTicketsReceived = 57;
inline constexpr int kTicketAgreementPrompt = 59;
// The "not enough" texts are spread out (tickets 60, items 88, gems 90, affection 92), so none can
// be computed from another.
inline constexpr int kNotEnoughTickets = 60;
inline constexpr int kGoToShop = 61;
inline constexpr int kClose = 62;
inline constexpr int kNotice = 72;
inline constexpr int kReturnToLobbyPrompt = 74;
inline constexpr int kFreeProductClaimed = 80;
inline constexpr int kBuffIncrease = 85;
inline constexpr int kOwned = 87;
inline constexpr int kNotEnoughItems = 88;
inline constexpr int kViewItemQuestion = 89;
inline constexpr int kNotEnoughGems = 90;
inline constexpr int kCheckpointPrompt = 91;
inline constexpr int kNotEnoughAffection = 92;
inline constexpr int kChoiceNeedsItem = 93;
inline constexpr int kExchangePrompt = 95;
inline constexpr int kSideStoryPurchased = 96;
inline constexpr int kTimeLeft = 97;
inline constexpr int kAttendanceTitle = 98;
inline constexpr int kCharacterPickerTitle = 101;
inline constexpr int kCharacterPickerTip = 102;
inline constexpr int kBagAffection = 103;
inline constexpr int kAffectionDescription = 104;
inline constexpr int kAffectionTip = 105;
inline constexpr int kLinkAccount = 107;
inline constexpr int kResetAccount = 108;
inline constexpr int kSignOut = 109;
inline constexpr int kResetAccountPrompt = 110;
inline constexpr int kAccountAlreadyLinked = 112;
inline constexpr int kVibration = 115;
inline constexpr int kContactSupport = 116;
// The bag's tips and tabs have similar names but distant numbers: keepsakes 117 and 144, gifts 118
// and 145, letters 166 and 40004.
inline constexpr int kBagKeepsakesTip = 117;
inline constexpr int kBagGiftsTip = 118;
inline constexpr int kHeldSuffix = 124;
inline constexpr int kBag = 125;
inline constexpr int kStartEpisode = 128;
inline constexpr int kMailTitle = 129;
inline constexpr int kMailEmpty = 133;
inline constexpr int kBagKeepsakesTab = 144;
inline constexpr int kBagGiftsTab = 145;
inline constexpr int kOtherCharacters = 152;
// The tutorial ids fill 158 to 164, but a loop from kTutorialStart (159) to kTutorialFinish (163)
// would miss kTutorialProfiles (158) and kTutorialSideStories (164).
inline constexpr int kTutorialProfiles = 158;
inline constexpr int kTutorialStart = 159;
inline constexpr int kTutorialAlbum = 160;
inline constexpr int kTutorialBag = 161;
inline constexpr int kTutorialCurrencies = 162;
inline constexpr int kTutorialFinish = 163;
inline constexpr int kTutorialSideStories = 164;
inline constexpr int kBagLettersTip = 166;
inline constexpr int kShopFeaturedTab = 168;
inline constexpr int kShopGemsTab = 169;
inline constexpr int kShopTicketsTab = 170;
inline constexpr int kShopGiftsTab = 171;
inline constexpr int kNotAgainToday = 172;
inline constexpr int kStartSideStoryPrompt = 300;
inline constexpr int kAttendanceDescription = 301;
inline constexpr int kBagItemsTip = 302;
inline constexpr int kAlbumTip = 303;
inline constexpr int kLetterLocked = 304;
inline constexpr int kBagEmpty = 305;
inline constexpr int kOfferwallPrice = 306;
inline constexpr int kExchangeCompleteTitle = 307;
inline constexpr int kExchangeCompleteText = 308;
inline constexpr int kLobbyAdReady = 309;
inline constexpr int kGuestSignOutPrompt = 310;
inline constexpr int kAccountLinked = 311;
inline constexpr int kClaimDouble = 312;
inline constexpr int kWatchAdForDouble = 313;
inline constexpr int kShopAdReady = 314;
// This name and the next differ by a single letter; mixing them up compiles and shows the
// neighbour's wording.
inline constexpr int kRewardReceived = 315;
inline constexpr int kRewardsReceived = 316;
inline constexpr int kClaim = 323;
inline constexpr int kOpenBag = 324;
inline constexpr int kLobbyOfferwall = 325;
inline constexpr int kNotUnlocked = 326;
inline constexpr int kClaimAll = 327;
inline constexpr int kMailTip = 328;
inline constexpr int kFilterAll = 329;
inline constexpr int kNotOwned = 330;
inline constexpr int kItemPurchased = 331;
inline constexpr int kEndingsTitle = 332;
inline constexpr int kToLobby = 333;
inline constexpr int kStatAtLeast = 334;
// The numbers jump from 334 to 21008 and 40004, past the bases of the computed ids below, 1000 and
// 8490. A new id has to stay clear of the values that those two formulas can give.
inline constexpr int kOpensOnDateSuffix = 21008;
inline constexpr int kBagLettersTab = 40004;

// A chapter's play history is titled kPlayHistoryTitleBase + chapter * kPlayHistoryTitleStep.
inline constexpr int kPlayHistoryTitleBase = 8490;
// Chapter 1 gives 8490 + 1 * 10 = 8500 and chapter 12 gives 8610. Base and step have to match the
// numbering of the table's rows; changing either one alone moves the titles to other rows.
inline constexpr int kPlayHistoryTitleStep = 10;

// The name of character n is kCharacterNameBase + n: the heroine is 0 and the leads are 1 to 4.
inline constexpr int kCharacterNameBase = 1000;
// One past the last lead, whose name is 1000 + 4 = 1004. A fifth lead numbered by the same formula
// would be given this text as a name.
inline constexpr int kUnknownSenderName = 1005;

}  // namespace texts

// Ids of the built-in BaseDB table, for StringTable::BaseDBLang. These can be shown before anything is downloaded.
namespace base_texts {

// These are rows of BaseDB, not of Language. Both look-ups take a plain int, so an id handed to
// the wrong one compiles and gives whatever the other table holds under that number, or "".
inline constexpr int kCancel = 23;
inline constexpr int kQuitPrompt = 67;
inline constexpr int kGuestWarning = 111;
inline constexpr int kUpdateRequired = 120;
inline constexpr int kUpdate = 121;
inline constexpr int kSignedInElsewhere = 122;
inline constexpr int kTermsTitle = 136;
inline constexpr int kTermsOfServiceSummary = 137;
inline constexpr int kPrivacySummary = 138;
inline constexpr int kAgreeToAll = 139;
inline constexpr int kAgree = 140;
inline constexpr int kTermsRefusedPrompt = 141;
inline constexpr int kQuit = 142;
inline constexpr int kBackToTerms = 143;
inline constexpr int kNoConnection = 148;
inline constexpr int kGuestConfirm = 149;
inline constexpr int kGuestCancel = 150;
inline constexpr int kTermsOfService = 153;
inline constexpr int kPrivacyPolicy = 154;
inline constexpr int kReadPage = 155;
inline constexpr int kSettingsGeneralTab = 156;
inline constexpr int kSettingsTermsTab = 157;
inline constexpr int kDownloadPrompt = 167;
// The card texts are five blocks of three, in the order name, profile, tip, from 200 to 214. Block
// k, counted from 0, starts at 200 + 3 * k: Teo's is block 2, hence 206, 207 and 208.
inline constexpr int kNaraCardName = 200;
inline constexpr int kNaraCardProfile = 201;
inline constexpr int kNaraCardTip = 202;
inline constexpr int kIlanCardName = 203;
inline constexpr int kIlanCardProfile = 204;
inline constexpr int kIlanCardTip = 205;
inline constexpr int kTeoCardName = 206;
inline constexpr int kTeoCardProfile = 207;
inline constexpr int kTeoCardTip = 208;
inline constexpr int kSorenCardName = 209;
inline constexpr int kSorenCardProfile = 210;
inline constexpr int kSorenCardTip = 211;
inline constexpr int kJunCardName = 212;
inline constexpr int kJunCardProfile = 213;
inline constexpr int kJunCardTip = 214;
// The one number that both lists use: texts::kOpenBag is 324 as well. They are rows of different
// tables and do not clash, but the namespace has to fit the look-up.
inline constexpr int kGuestWarningTitle = 324;
inline constexpr int kAdNotReady = 60000;

}  // namespace base_texts
