/*
 * Plays clips directly through three audio sources, which `BuildGlobalSound` creates as children
 * of the component's object. Music starts and stops either at once or over a fade of one second. A
 * fade is a tween on the music source, and a new one replaces the old. The name of the track can
 * be kept in the saved data and cleared again on stopping.
 */
#include "framework/sound_players/global_sound_component.h"

#include "core/define.h"
#include "data/save/data_manager.h"
#include "engine/motion/tween.h"

namespace qirn::util {
namespace {

constexpr float kFadeSeconds = 1;

AudioClip LoadClip(std::string_view name) {
  return AudioClip::Resource(fmt::format("{}{}", GlobalSoundComponent::SoundFilePath, name));
}

}  // namespace

Ref<GlobalSoundComponent> GlobalSoundComponent::Get() {
  const Ref<GlobalSoundComponent> found = Scene::FindActive<GlobalSoundComponent>();
  if (!found) throw std::logic_error("Global Sound Component does not exists in scene");
  return found;
}

void GlobalSoundComponent::PlayBackgroundMusic(const std::string& soundFileName, bool loop, bool savePlayHistory,
                                               bool playImmediately) {
  if (soundFileName.empty()) return;
  const float volume = DataManager::Ins()->BackgroundMusicVolume();
  AudioSource& source = *backgroundMusicAudioSource;
  // A fade-out that is still running would silence the new track.
  tween::Kill(source);
  source.SetClip(LoadClip(soundFileName));
  source.SetLoop(loop);
  // With a fade-in the source starts at volume 0 and is raised afterwards, so the track is not
  // heard at full volume first.
  source.SetVolume(playImmediately ? volume : 0);
  source.Play();
  if (!playImmediately) FadeMusicTo(volume);
  if (savePlayHistory) DataManager::Ins()->SetBackgroundMusicHistory(soundFileName);
}

void GlobalSoundComponent::StopBackgroundMusic(bool removePlayHistory, bool stopImmediately) {
  if (stopImmediately) {
    backgroundMusicAudioSource->Stop();
  } else {
    FadeMusicTo(0);
  }
  if (removePlayHistory) DataManager::Ins()->SetBackgroundMusicHistory("");
}

void GlobalSoundComponent::PlayEffectSound(const std::string& soundFileName) {
  // All effects share this source, so a new one takes the place of the clip before it.
  effectSoundAudioSource->SetClip(LoadClip(soundFileName));
  effectSoundAudioSource->Play();
}

void GlobalSoundComponent::FadeMusicTo(float volume) {
  AudioSource& source = *backgroundMusicAudioSource;
  // Two tweens at once would both write the volume. The new fade sets out from the volume reached
  // so far: a fade-out cut off at 0.3 goes on from 0.3.
  tween::Kill(source);
  tween::Value(source, source.Volume(), volume, kFadeSeconds, [&source](float value) { source.SetVolume(value); });
}

Ref<GlobalSoundComponent> BuildGlobalSound(SceneObject& parent) {
  auto& player = parent.AddChild("GlobalSound").Add<GlobalSoundComponent>();
  player.buttonClickAudioSource = player.Object().AddChild("Click").Add<AudioSource>();
  // Set here because `PlayButtonClick` only starts the source and loads nothing.
  player.buttonClickAudioSource->SetClip(LoadClip(Define::UI_CLICK_EFM));
  player.backgroundMusicAudioSource = player.Object().AddChild("Music").Add<AudioSource>();
  player.effectSoundAudioSource = player.Object().AddChild("Effect").Add<AudioSource>();
  return player;
}

}  // namespace qirn::util
