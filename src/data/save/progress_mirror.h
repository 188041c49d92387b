// Where the save store sends each change of progress that the cloud should have. A call comes after the change has
// been saved, so the mirror reads the new value from DataManager.
#pragma once

#include <string>

#include "engine/scene/callback.h"

class ProgressMirror {
 public:
  virtual ~ProgressMirror() = default;

  // A count is sent as the change that the player made, since staff or another device may change the same count
  // meanwhile. Either callback may be empty. `row` is the main-story row whose effect the change is, 0 for none: such a
  // change counts once for the account in each pass through the story, whichever device makes it.
  virtual void SaveTicket(int change, Action endCallback, Action failCallback) = 0;
  virtual void SaveGem(int change, Action endCallback, Action failCallback) = 0;
  virtual void SaveItem(int id, int change, int row) = 0;
  virtual void SaveStat(int id, int change, int row) = 0;
  virtual void SaveIncreaseStat(int id, int change) = 0;
  // The stat, or its increase, back to 0 whatever it holds, as at an ending.
  virtual void ClearStat(int id) = 0;
  virtual void ClearIncreaseStat(int id) = 0;
  // A new pass through the story has begun.
  virtual void SaveStoryRun() = 0;

  virtual void SaveItemReward(int id) = 0;
  virtual void SaveEnd(int id) = 0;
  virtual void SaveEvent(int id) = 0;
  virtual void SaveSideStoryBuy(int id) = 0;
  virtual void SaveSideStoryEnd(int id) = 0;
  // The entry's unlock and hint flags together.
  virtual void SaveGallery(int id) = 0;
  virtual void SaveInformation(int id, bool flag) = 0;
  virtual void SaveInformationReward(int id) = 0;
  virtual void SaveCharacterState(int id) = 0;
  // `change` is added to the product's count of purchases.
  virtual void SaveStoreProduct(int id, int change) = 0;
  // `key` is "ROW_OPTION".
  virtual void SaveIsUseItem(const std::string& key) = 0;

  virtual void SaveAdState() = 0;
  virtual void SaveRewardedAdCnt() = 0;
  virtual void SaveRewardedAdEarnCnt() = 0;
  virtual void SaveInterstitialAdCnt() = 0;
  virtual void SaveLogEventChapter() = 0;

  // An analytics event.
  virtual void LogEvent(const std::string& eventName) = 0;
};
