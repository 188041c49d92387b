// The small values that the save store keeps. Their numbers are stored and never change.
#pragma once

#include <vector>

// The red dots.
enum class AlertType : int {
  memory = 0,
  item = 1,
  buff = 2,
  sideStory = 3,
  profile1 = 4,
  profile2 = 5,
  profile3 = 6,
  profile4 = 7,
  profile5 = 8,
  profile6 = 9,
  gallery1 = 10,
  gallery2 = 11,
  gallery3 = 12,
  gallery4 = 13,
  gallery5 = 14,
  loveletter = 15,
};

// The alert `offset` places after `first`: `AlertType::gallery1 + group`.
constexpr AlertType operator+(AlertType first, int offset) {
  return static_cast<AlertType>(static_cast<int>(first) + offset);
}

enum class SignType : int { FirstConnect = -2, None = -1, Guest = 0, Google = 1, Facebook = 2, Apple = 3 };

enum class NoticeType : int { EMERGENCY = 0, NOTICE = 1, AD = 2, CLOSS_PROMOTION = 3 };

namespace qirn::data {

// An entry of the chat history or of the backlog.
struct SavedChatData {
  int id = 0;           // the script row
  float height = 0;     // of its cell; 0 until measured
  bool isName = false;  // the speaker's name above the message, not the message

  bool operator==(const SavedChatData&) const = default;
};

}  // namespace qirn::data

using qirn::data::SavedChatData;
using ChatHistory = std::vector<SavedChatData>;
