/*
 * Passes the game's requests for music, effects and volume on to the audio toolkit and keeps no
 * state of its own. The sounds come from one catalogue, which the launcher loads either in the
 * background or within the call. `SoundManager::Init` also registers the handler that starts the
 * music again when the audio configuration changes.
 */
#include "framework/sound_manager.h"

#include "core/define.h"
#include "engine/audio/audio.h"

namespace qirn::media {
namespace {

// The volume setters look a category up by these names, so a name that differs from the toolkit's
// fails to compile instead of leaving a volume unchanged.
static_assert(SoundManager::MUSIC_CATEGORY == Audio::kMusicCategory);
static_assert(SoundManager::SOUND_CATEGORY == Audio::kSoundCategory);

constexpr int kBufferFramesAfterDeviceChange = 64;

void OnAudioConfigurationChanged(bool deviceChanged) {
  if (deviceChanged) {
    AudioConfiguration configuration = Audio::Configuration();
    configuration.bufferFrames = kBufferFramesAfterDeviceChange;
    Audio::Reset(configuration);
  }
  // Comes after the reset, so that the music is started under the new configuration.
  Audio::CurrentMusic().Play();
}

void SetVolume(std::string_view categoryName, float value) {
  if (AudioCategory* category = Audio::FindCategory(categoryName)) category->volume = value;
}

}  // namespace

void AudioControllerLauncher::Init(Action myOnCallBackLoadComplete) {
  Audio::LoadCatalogue(AUDIO_CONTROLLER_RES_PATH, Owner::Engine(),
                       [done = std::move(myOnCallBackLoadComplete)] { Call(done); });
}

void AudioControllerLauncher::DoInitLoad() { Audio::LoadCatalogue(AUDIO_CONTROLLER_RES_PATH); }

void SoundManager::Init(Action myOnCallBackLoadComplete) {
  AudioControllerLauncher::Init(std::move(myOnCallBackLoadComplete));
  Audio::OnConfigurationChanged().Add(Owner::Engine(), &OnAudioConfigurationChanged);
}

void SoundManager::Music_Play(std::string_view name) {
  if (name.empty()) return;
  const PlayingSound current = Audio::CurrentMusic();
  // For any other track the running music is left to `PlayMusic`, so an unknown id does not
  // silence it.
  if (current.CategoryName() == MUSIC_CATEGORY && current.AudioId() == name) Music_Stop(Define::SOUND_STOP_FADE_TIME);
  if (Audio::IsValidId(name)) Audio::PlayMusic(name);
}

void SoundManager::Music_Stop(float fadeSeconds) { Audio::StopMusic(fadeSeconds); }

void SoundManager::EFM_Play(std::string_view name) {
  if (Audio::IsValidId(name)) Audio::Play(name);
}

void SoundManager::Click() { EFM_Play(Define::UI_CLICK_EFM); }

void SoundManager::Music_Volume(float value) { SetVolume(MUSIC_CATEGORY, value); }

void SoundManager::EFM_Volume(float value) { SetVolume(SOUND_CATEGORY, value); }

}  // namespace qirn::media
