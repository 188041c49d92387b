// The built-in texts of the start-up, one of which the game also shows; their wording is in BaseDB/title.csv.
#pragma once

namespace base_texts {

inline constexpr int kProgressNotLoaded = 301200;
inline constexpr int kStoryDataDamaged = 301201;
inline constexpr int kChooseLanguage = 301202;
inline constexpr int kRefuseTerms = 301203;
inline constexpr int kTestSignInTitle = 301210;
inline constexpr int kTestSignInNote = 301211;
inline constexpr int kTestSignInHint = 301212;
inline constexpr int kTestSignInConfirm = 301213;
inline constexpr int kLinkExplanation = 301220;
inline constexpr int kSaveWriteFailed = 301230;
inline constexpr int kSaveDamaged = 301231;
inline constexpr int kSaveUnreadable = 301232;

}  // namespace base_texts
