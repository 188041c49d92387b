// The ids of content/tables/Language/shop.csv, which also serves the mailbox and attendance.
#pragma once

namespace texts {

inline constexpr int kCashUnavailable = 305200;
inline constexpr int kCashUnavailableNotice = 305201;
inline constexpr int kSpecialOffer = 305202;
inline constexpr int kOneTimeOffer = 305203;
inline constexpr int kItemNotHeld = 305204;
inline constexpr int kItemHeld = 305205;
inline constexpr int kMailNotClaimable = 305206;
inline constexpr int kNoAttendanceEvent = 305207;

}  // namespace texts
