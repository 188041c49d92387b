// The player's progress as one record: the copy in memory of what the save files hold, and the cloud's "userData".
// Element k of an array belongs to the row with key k of its table.
#pragma once

#include <string>
#include <vector>

#include "engine/os/date_time.h"

struct UserData {
  int ticket = 0;
  int gem = 0;
  int id = 0;  // the main story's current row
  int tutorialId = 0;
  int attendanceCnt = 0;
  int lobbyID = 0;
  int characterID = 10201;
  bool agreeToTerms = false;
  std::string lobbyAdTime = DateTime::Min().ToString();  // when the lobby's video last paid out
  std::vector<int> stat, increaseStat, storeProductBuyCnt, item;
  std::vector<bool> sideStoryBuy, sideStoryEnd, end, information, eventData, gallery, galleryHint, itemReward,
      informationReward, characterState;
  int rewardedAdWatchCnt = 0;
  int rewardedAdEarnCnt = 0;
  int interstitialAdCnt = 0;
  int logEventChapter = 0;  // the last chapter whose start was logged

  // A record of defaults whose arrays fit the loaded tables.
  static UserData ForLoadedTables();

  // One object with the fields under their own names, in this order.
  std::string ToJson() const;

  bool operator==(const UserData&) const = default;
};
