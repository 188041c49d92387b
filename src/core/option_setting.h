// The player's options and play flags. They live in the preferences, and are moved there once from the option files
// of older versions.
#pragma once

#include "core/languages.h"
#include "engine/scene/callback.h"

namespace Manager {

class OptionSetting {
 public:
  OptionSetting();

  // Moves the volumes and the text speed out of the older file. Call it once the server settings are in.
  void Init();
  void InitLanguage();

  // Volumes run from 0 to 1.
  float BackgroundMusicVolume();
  void SetBackgroundMusicVolume(float volume);
  float EffectSoundVolume();
  void SetEffectSoundVolume(float volume);
  float ChatAppearingSpeed();
  void SetChatAppearingSpeed(float speed);
  Languages LanguageSetting() const;
  void SetLanguageSetting(Languages language);

  // Raised by the two setters; the sound facade listens and applies the volume.
  Event<float> onMusicVolumeSet;
  Event<float> onEffectVolumeSet;

 private:
  static constexpr float kUnread = -1;

  float Cached(float& cache, const char* key, float fallback) const;

  bool isConverted;
  float musicVolume = kUnread;
  float effectVolume = kUnread;
  float textSpeed = kUnread;
};

class OpitonSettingWithPlaying {
 public:
  OpitonSettingWithPlaying();

  // Moves the credits flag and the clear count out of the older file.
  void Init();

  bool DidEndCreditDisplayed() const;
  void SetDidEndCreditDisplayed(bool displayed);
  int ClearCount() const;
  void SetClearCount(int count);

  // True when the notice was closed today, and the first time it is ever asked.
  bool GetNoticeForceCloseCheckDAY();
  void SetNoticeForceCloseCheckDAY();

 private:
  bool isConverted;
};

}  // namespace Manager
