// The sound device, or its absence. For the engine's own use, through `Local`.
#pragma once

#include <atomic>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/sound_mixer.h"

union SDL_Event;

inline namespace engine {

class SoundOutput : public Tracked {
 public:
  SoundOutput();
  ~SoundOutput() override;

  bool IsOpen() const { return isOpen; }
  // Without a device the stream is never read.
  void Play(std::shared_ptr<SoundStream> stream);

  const AudioConfiguration& Configuration() const { return configuration; }
  void Reset(const AudioConfiguration& value);

  Event<bool> onConfigurationChanged;

 private:
  static int WatchDevices(void* self, SDL_Event* event);
  void Open();
  void Close();

  AudioConfiguration configuration;
  SoundMixer mixer;
  bool hasDriver = false;
  bool isOpen = false;
  std::atomic<bool> devicesChanged = false;
};

}  // namespace engine
