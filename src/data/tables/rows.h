// The rows of the text and content tables. A "text id" is a key of the Language table, an "asset id" a key of
// SourceList. Tables whose key is an "index" run from 0 without gaps, and the key also indexes the player's save.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/tables/chat_data.h"
#include "data/tables/row_enums.h"
#include "data/tables/row_fields.h"

// One text in every language.
struct TextRow {
  int num = 0;
  std::string content;  // unused in a table; a look-up returns the chosen language's text here
  std::string kor, eng, cnt, jpn, tha, esp, rus, ger, fre, tur, prt, idn, vnm, cns;

  ROW_FIELDS(num, content, kor, eng, cnt, jpn, tha, esp, rus, ger, fre, tur, prt, idn, vnm, cns);
  int Num() const { return num; }
};
using BaseDB = TextRow;        // interface texts that ship inside the game
using Language = TextRow;      // downloaded game texts
using ChatLanguage = TextRow;  // script lines, keyed by row id

struct Attendance {
  int num = 0;  // 0 the regular attendance, 1 and up events
  int title = 0;
  std::string startDay, endDay;
  PriceType rewardType1{};
  int rewardCnt1 = 0;
  PriceType rewardType2{};
  int rewardCnt2 = 0;
  PriceType rewardType3{};
  int rewardCnt3 = 0;
  PriceType rewardType4{};
  int rewardCnt4 = 0;
  PriceType rewardType5{};
  int rewardCnt5 = 0;
  PriceType rewardType6{};
  int rewardCnt6 = 0;
  PriceType rewardType7{};
  int rewardCnt7 = 0;

  ROW_FIELDS(num, title, startDay, endDay, rewardType1, rewardCnt1, rewardType2, rewardCnt2, rewardType3, rewardCnt3,
             rewardType4, rewardCnt4, rewardType5, rewardCnt5, rewardType6, rewardCnt6, rewardType7, rewardCnt7);
};

struct Character {
  int num = 0;   // index
  int type = 0;  // 2 raises the sixth profile's red dot; 3 stays out of the sub-character panel
  int nameCode = 0;
  int notiTextID = 0;  // the character's label in the stat toast
  int profileImageCode = 0;
  int wallpaperImageCode = 0;
  int infoTextID = 0;

  ROW_FIELDS(num, type, nameCode, notiTextID, profileImageCode, wallpaperImageCode, infoTextID);
};

// A line of the credits; they show in file order.
struct Credit {
  int num = 0;
  int type = 0;  // 0 heading, 1 note, 2 name
  std::string content;

  ROW_FIELDS(num, type, content);
};

// An ending or dream card. Only the rows numbered below 1000 count as the game's endings.
struct End {
  int num = 0;
  int titleCode = 0;
  int subtitleCode = 0;
  int imageCode = 0;
  int resetID = 0;  // the row the story goes on from
  std::string bgm;

  ROW_FIELDS(num, titleCode, subtitleCode, imageCode, resetID, bgm);
};

struct Events {
  int num = 0;  // index
  int informationCode = 0;

  ROW_FIELDS(num, informationCode);
};

struct Gallery {
  int num = 0;           // index
  int galleryIndex = 0;  // album group, 0 to 4
  int galleryType = 0;   // 0 achievement, 1 history, 2 animation
  int titleCode = 0;
  int exclusiveThumbnail = 0;
  int imageCode = 0;
  int informationCode = 0;
  int hintCode = 0;
  std::string animation;
  int lobbyType = 0;  // the lobby theme that lists it; -1 all

  ROW_FIELDS(num, galleryIndex, galleryType, titleCode, exclusiveThumbnail, imageCode, informationCode, hintCode,
             animation, lobbyType);
};

// An entry of a character's profile.
struct Information {
  int num = 0;      // index
  int content = 0;  // text id
  int Character = 0;
  int type = 0;
  int iconCode = 0;

  ROW_FIELDS(num, content, Character, type, iconCode);
};

struct Item {
  int num = 0;  // index
  ItemType itemType{};
  int itemSubType = 0;  // 1 to 4: the red dot that a first gain raises
  int title = 0;
  int imageCode = 0;
  int maxItemCnt = 0;
  int buffType = 0;   // the Stat row it raises
  int buffValue = 0;  // per held item
  int description = 0;
  ShowType showType{};
  std::string showValue;
  int iconImageCode = 0;
  int openCondition = 0;
  int timeLimit = 0;
  int time = 0;
  int subImageCode = 0;  // the character's icon; 0 none

  ROW_FIELDS(num, itemType, itemSubType, title, imageCode, maxItemCnt, buffType, buffValue, description, showType,
             showValue, iconImageCode, openCondition, timeLimit, time, subImageCode);
};

// A lobby theme. `myInfo`, `gallery` and `sideStory` above 0 show the bag, album and side-story buttons.
struct Lobby {
  int num = 0;
  int title = 0;
  int backgroundImage = 0;
  int characterImage = 0;
  int sideStoryTitle = 0;
  int sideStoryImageCode = 0;
  int sideStoryType = 0;
  int galleryType = 0;
  int myInfo = 0;
  int gallery = 0;
  int timeLine = 0;
  int sideStory = 0;
  int character = 0;

  ROW_FIELDS(num, title, backgroundImage, characterImage, sideStoryTitle, sideStoryImageCode, sideStoryType,
             galleryType, myInfo, gallery, timeLine, sideStory, character);
};

struct Notification {
  int num = 0;
  int iconCode = 0;
  std::vector<int> contentCodes;

  ROW_FIELDS(num, iconCode, contentCodes);
};

// The title card of chapter num + 1.
struct Prologue {
  int num = 0;
  int titleCode = 0;
  int subtitleCode = 0;
  int imageCode = 0;
  std::string bgm, efm;

  ROW_FIELDS(num, titleCode, subtitleCode, imageCode, bgm, efm);
};

struct SettingValue {
  int num = 0;
  std::string key;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;

  ROW_FIELDS(num, key, intValue, floatValue, stringValue);
};

// Describes side story num + 1.
struct SideSetting {
  int num = 0;  // index
  int title = 0;
  int description = 0;
  int subdescription = 0;
  int thumbnail = 0;
  PriceType priceType{};
  int price = 0;
  int priceValue = 0;  // the Item paid with, or counted by the Item open rule
  SideStoryOpenType openType{};
  std::string openValue;  // a number or a date
  int lockDescription = 0;
  int lobbyType = 0;  // the lobby theme that lists it; -1 all
  int subImageCode = 0;

  ROW_FIELDS(num, title, description, subdescription, thumbnail, priceType, price, priceValue, openType, openValue,
             lockDescription, lobbyType, subImageCode);
};

// Turns an asset id into a picture's name.
struct SourceList {
  int Num = 0;
  std::string Image;

  ROW_FIELDS(Num, Image);
};

struct Stat {
  int num = 0;  // index
  int title = 0;
  int imageCode = 0;
  int description = 0;
  int value = 0;     // before any change
  int maxValue = 0;  // where its bar is full
  int statType = 0;  // 1: a new game clears its stored change

  ROW_FIELDS(num, title, imageCode, description, value, maxValue, statType);
};

struct StoreProduct {
  struct Grant {
    int id = 0;  // an Item index, or Define::STOREPRODUCT_AD
    int count = 0;
  };

  int num = 0;  // index
  int tabType = 0;
  PriceType priceType{};
  int price = 0;
  int priceValue = 0;
  int popupTiming = 0;  // the chapter after which the lobby offers it; 0 never
  int sort = 0;
  int title = 0;
  int desc = 0;
  int imageCode = 0;
  int buyMaxCnt = 0;  // 0 no limit
  StoreProductOpenType openType{};
  std::string openValue;
  std::string googleID, appleID;
  int ticket = 0;
  int coin = 0;
  int item1ID = 0, item1Cnt = 0, item2ID = 0, item2Cnt = 0, item3ID = 0, item3Cnt = 0;
  std::string soldOut;  // comma-separated products that buying this one sells out

  ROW_FIELDS(num, tabType, priceType, price, priceValue, popupTiming, sort, title, desc, imageCode, buyMaxCnt, openType,
             openValue, googleID, appleID, ticket, coin, item1ID, item1Cnt, item2ID, item2Cnt, item3ID, item3Cnt,
             soldOut);

  // A pair counts only when its count is above 0.
  std::array<Grant, 3> Items() const { return {{{item1ID, item1Cnt}, {item2ID, item2Cnt}, {item3ID, item3Cnt}}}; }
};
