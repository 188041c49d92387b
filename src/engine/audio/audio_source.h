// Plays one clip at a volume of its own, outside the toolkit's categories. It falls silent when it is disabled or its
// object is deactivated.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

inline namespace engine {

struct Voice;

class AudioSource : public Component {
 public:
  ~AudioSource() override { Stop(); }

  const AudioClip& Clip() const { return clip; }
  // Stops what is playing.
  void SetClip(AudioClip value);
  bool Loop() const { return loop; }
  // Takes effect at the next `Play`.
  void SetLoop(bool value) { loop = value; }
  float Volume() const { return volume; }
  void SetVolume(float value);

  // From the start. Does nothing without a clip, or on an inactive object.
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  std::weak_ptr<Voice> voice;
};

}  // namespace engine
