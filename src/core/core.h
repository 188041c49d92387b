// The service container, built on first use and kept for the run: `Core::System().LanguageManager()`.
#pragma once

#include "core/language_manager.h"
#include "core/option_setting.h"
#include "core/reward_ad_cool_time.h"
#include "core/setting.h"
#include "core/string_table.h"

namespace CoreSystem {

class AppConfiguration {
 public:
  // 60 frames per second and a screen that never sleeps. The canvas is portrait from the start.
  void Init();

  bool IsPlayPassApp() const { return isPlayPassApp; }
  void SetPlayPassApp(bool value) { isPlayPassApp = value; }

 private:
  bool isPlayPassApp = false;
};

}  // namespace CoreSystem

class _CoreSystem {
 public:
  _CoreSystem();

  CoreSystem::Setting& Setting() { return setting; }
  Manager::OptionSetting& OptionSetting() { return optionSetting; }
  Manager::OpitonSettingWithPlaying& OpitonSettingWithPlaying() { return playFlags; }
  Manager::LanguageManager& LanguageManager() { return languageManager; }
  Manager::StringTable& StringTable() { return stringTable; }
  ::RewardADCoolTime& RewardADCoolTime() { return rewardAdCoolTime; }
  CoreSystem::AppConfiguration& GetAppConfiguration() { return configuration; }

 private:
  CoreSystem::Setting setting;
  Manager::OptionSetting optionSetting;
  Manager::OpitonSettingWithPlaying playFlags;
  Manager::LanguageManager languageManager;
  Manager::StringTable stringTable;
  ::RewardADCoolTime rewardAdCoolTime;
  CoreSystem::AppConfiguration configuration;
};

namespace Core {

_CoreSystem& System();
inline void Init() { System(); }

}  // namespace Core
