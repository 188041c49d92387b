// A sound player that goes past the audio toolkit: one source each for the click, the music and an effect.
#pragma once

#include <string>

#include "engine/audio/audio_source.h"

namespace qirn::util {

class GlobalSoundComponent : public Component {
 public:
  static constexpr std::string_view SoundFilePath = "Sounds/";

  // Throws when the scene has none.
  static Ref<GlobalSoundComponent> Get();

  void PlayButtonClick() { buttonClickAudioSource->Play(); }
  void PlayBackgroundMusic(const std::string& soundFileName, bool loop, bool savePlayHistory, bool playImmediately);
  // A fade leaves the source playing, silently.
  void StopBackgroundMusic(bool removePlayHistory, bool stopImmediately);
  void PlayEffectSound(const std::string& soundFileName);

  Ref<AudioSource> buttonClickAudioSource;
  Ref<AudioSource> backgroundMusicAudioSource;
  Ref<AudioSource> effectSoundAudioSource;

 private:
  void FadeMusicTo(float volume);
};

Ref<GlobalSoundComponent> BuildGlobalSound(SceneObject& parent);

}  // namespace qirn::util
