/*
 * Drives one voice in the shared `Voices` through a weak pointer, so a sound that ends by itself
 * needs no clearing here.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/voices.h"
#include "engine/scene/local.h"

inline namespace engine {

void AudioSource::SetClip(AudioClip value) {
  Stop();
  clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
  volume = value;
  // The voice has its own copy of the volume, and the next `Voices::Advance` passes it on.
  if (const auto playing = voice.lock()) playing->volume = value;
}

void AudioSource::Play() {
  Stop();
  if (!clip || !IsEnabled() || !IsActiveInScene()) return;
  voice = Local<Voices>().Start({.clip = clip, .loop = loop, .volume = volume});
}

void AudioSource::Stop() {
  if (const auto playing = voice.lock()) Local<Voices>().Stop(playing, 0);
}

bool AudioSource::IsPlaying() const { return !voice.expired(); }

}  // namespace engine
