/*
 * Builds a progress record whose arrays match the loaded tables, and turns a record into JSON
 * text. The tables must be loaded before ForLoadedTables runs, because the row counts at that
 * moment fix the array sizes. Code that indexes the arrays by row key depends on those sizes, and
 * a key beyond them has no element.
 */
#include "data/save/user_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/tables/table.h"

UserData UserData::ForLoadedTables() {
  constexpr int kFirstCardThatIsNoEnding = 1000;

  UserData data;
  data.stat.resize(Table::Stat().Count());
  data.increaseStat.resize(Table::Stat().Count());
  data.storeProductBuyCnt.resize(Table::StoreProduct().Count());
  data.item.resize(Table::Item().Count());
  data.sideStoryBuy.resize(Table::SideSetting().Count());
  data.sideStoryEnd.resize(Table::SideSetting().Count());
  // Rows from 1000 up get no element, as they are no endings. Keys 0, 1, 2 and 1000 give a size of
  // 3, so the endings must be numbered from 0 without gaps for their keys to fit.
  data.end.resize(
      std::ranges::count_if(Table::End(), [](const End& row) { return row.num < kFirstCardThatIsNoEnding; }));
  data.information.resize(Table::Information().Count());
  data.eventData.resize(Table::Events().Count());
  data.gallery.resize(Table::Gallery().Count());
  data.galleryHint.resize(Table::Gallery().Count());
  data.itemReward.resize(Table::Item().Count());
  data.informationReward.resize(Table::Information().Count());
  data.characterState.resize(Table::Character().Count());
  return data;
}

std::string UserData::ToJson() const {
  // ordered_json keeps the order of insertion, where the plain json type would sort the names.
  nlohmann::ordered_json json;
  json["ticket"] = ticket;
  json["gem"] = gem;
  json["id"] = id;
  json["tutorialId"] = tutorialId;
  json["attendanceCnt"] = attendanceCnt;
  json["lobbyID"] = lobbyID;
  json["characterID"] = characterID;
  json["agreeToTerms"] = agreeToTerms;
  json["lobbyAdTime"] = lobbyAdTime;
  json["stat"] = stat;
  json["increaseStat"] = increaseStat;
  json["storeProductBuyCnt"] = storeProductBuyCnt;
  json["item"] = item;
  json["sideStoryBuy"] = sideStoryBuy;
  json["sideStoryEnd"] = sideStoryEnd;
  json["end"] = end;
  json["information"] = information;
  json["eventData"] = eventData;
  json["gallery"] = gallery;
  json["galleryHint"] = galleryHint;
  json["itemReward"] = itemReward;
  json["informationReward"] = informationReward;
  json["characterState"] = characterState;
  json["rewardedAdWatchCnt"] = rewardedAdWatchCnt;
  json["rewardedAdEarnCnt"] = rewardedAdEarnCnt;
  json["interstitialAdCnt"] = interstitialAdCnt;
  json["logEventChapter"] = logEventChapter;
  return json.dump();
}
