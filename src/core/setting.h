// The settings that the server delivers in the SettingValue table:
// `Settings().ToInt(CoreSystem::Setting::LOBBY_AD_COOLTIME)`.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace CoreSystem {

// Each setting carries all three kinds of value; its reader knows which one is meant.
struct SecuredSettingValue {
  const std::string& ToKey() const { return key; }

  std::string key;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class Setting {
 public:
  static constexpr const char* USER_TICKET_DEFAULT_AMOUNT = "USER_TICKET_DEFAULT_AMOUNT";
  static constexpr const char* USER_COIN_DEFAULT_AMOUNT = "USER_COIN_DEFAULT_AMOUNT";
  static constexpr const char* TICKET_DEFAULT_COST_AMOUNT = "TICKET_DEFAULT_COST_AMOUNT";
  static constexpr const char* TICKET_COST_FREE = "TICKET_COST_FREE";
  static constexpr const char* TICKET_COST_ONE = "TICKET_COST_ONE";
  static constexpr const char* TICKET_COST_BASIC = "TICKET_COST_BASIC";
  static constexpr const char* TICKET_COST_PREMIUM = "TICKET_COST_PREMIUM";
  static constexpr const char* TICKET_COST_DELUXE = "TICKET_COST_DELUXE";
  static constexpr const char* REWARDED_AD_REWARD_TICKET_AMOUNT = "REWARDED_AD_REWARD_TICKET_AMOUNT";
  static constexpr const char* NOTI_NEED_TICKET_AMOUNT = "NOTI_NEED_TICKET_AMOUNT";
  static constexpr const char* LOBBY_AD_COOLTIME = "LOBBY_AD_COOLTIME";
  static constexpr const char* INTERSTITIAL_AD_SHOW_CHAPTER = "INTERSTITIAL_AD_SHOW_CHAPTER";
  static constexpr const char* INTERSTITIAL_AD_COOL_SEC_TIME_MAX = "INTERSTITIAL_AD_COOL_SEC_TIME_MAX";
  static constexpr const char* ITEM_REWARD_GEM_COUNT = "ITEM_REWARD_GEM_COUNT";
  static constexpr const char* LOVELETTER_REWARD_GEM_COUNT = "LOVELETTER_REWARD_GEM_COUNT";
  static constexpr const char* CHARACTER_INFO_REWARD_GEM_COUNT = "CHARACTER_INFO_REWARD_GEM_COUNT";
  static constexpr const char* HISTORY_BEGIN_INDEX = "HISTORY_BEGIN_INDEX";
  static constexpr const char* DEFAULT_GAME_SPEED = "DEFAULT_GAME_SPEED";
  static constexpr const char* MAX_GAME_SPEED = "MAX_GAME_SPEED";
  static constexpr const char* CM_ADRESS = "CM_ADRESS";
  static constexpr const char* TWITTER_URL = "TWITTER_URL";
  static constexpr const char* GOOGLEPLAY_FREE_URL = "GOOGLEPLAY_FREE_URL";
  static constexpr const char* GAME_LINK_NOTICE_FREE_URL = "GAME_LINK_NOTICE_FREE_URL";

  // Fills the catalogue from the loaded table. A repeated key is a logged error and keeps its first value.
  void Init();

  bool Contains(std::string_view key) const { return values.contains(key); }
  // A missing key is a logged error, and reads as 0 or "".
  int ToInt(std::string_view key) const { return Find(key).intValue; }
  float ToFloat(std::string_view key) const { return Find(key).floatValue; }
  std::string ToString(std::string_view key) const { return Find(key).stringValue; }

  // What a new player starts with; 0 when the setting is absent.
  int GetDefaultTicket() const;
  int GetDefaultGem() const;

 private:
  SecuredSettingValue Find(std::string_view key) const;

  std::map<std::string, SecuredSettingValue, std::less<>> values;
};

}  // namespace CoreSystem

// The running game's catalogue.
CoreSystem::Setting& Settings();
