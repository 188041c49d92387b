// The texts that only the online services show; their wording is in BaseDB/online.csv and Language/online.csv.
#pragma once

namespace base_texts {

inline constexpr int kDownloadFailed = 306100;
inline constexpr int kRetryDownload = 306101;

}  // namespace base_texts

namespace texts {

inline constexpr int kLinkFailed = 306100;
inline constexpr int kPurchaseNotMade = 306101;
inline constexpr int kPurchaseOwnedAlready = 306102;
inline constexpr int kUnsentAtSignOut = 306103;

}  // namespace texts
