// A sound player that needs no catalogue: it makes the audio toolkit's items from clips under "Sounds/" as they are
// asked for, and caps how many sounds play at once. An item is named after the part of a file name behind its last "/".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace qirn::media {

class SoundManager2 : public Component {
 public:
  using Volume = std::optional<float>;  // none: when adding, the sound category's; when playing, the item's own
  using Limit = std::optional<int>;     // of instances at once; none: as set by LimitSoundPlay

  static constexpr std::string_view SOUND_PATH = "Sounds/";

  static void Init();
  static void MusicVolum(float value);
  static void SoundVolum(float value);
  static void LimitSoundPlay(int count);
  // 0 switches the cap off.
  static void TotalLimitSoundPlay(int count);

  static void AddMusic(std::string_view musicName, Volume volume = {});
  static void AddSound(std::string_view soundName, Volume volume = {}, Limit limitPlayCount = {});
  static void AddRandomSoundGroup(std::string_view groupName, const std::vector<std::string>& soundNameList,
                                  Volume groupVolume = {}, Limit groupLimitPlayCount = {});
  static void RemoveAudio(std::string_view name);

  // A track that is playing is not restarted.
  static void PlayMusic(std::string_view musicName, Volume volume = {});
  static void PlaySound(std::string_view soundName, Volume volume = {});
  // Plays an item by its exact name, and adds none.
  static void PlaySound2(std::string_view soundName);
  static void PlayRandomSoundGroup(std::string_view groupName, Volume volume = {});
  static void Click();

  static void StopMusic(float fadeOut) { Audio::StopMusic(fadeOut); }
  static void StopSound(std::string_view soundName, float fadeOut);
  static void StopSound(const PlayingSound& sound, float fadeOut) { sound.Stop(fadeOut); }
  static void StopSoundAll(float fadeOut) { Audio::StopCategory(Audio::kSoundCategory, fadeOut); }
  static void SoundMuted(bool muted) { Audio::SetSoundMuted(muted); }
  static void PauseAll(float fadeOut) { Audio::PauseAll(fadeOut); }
  static void UnPauseAll(float fadeIn) { Audio::UnpauseAll(fadeIn); }

 protected:
  void OnCreate() override;
};

}  // namespace qirn::media
