/*
 * Opens the device through SDL and lets the mixer fill its buffers. Headless or without a driver
 * it stays closed, and streams given to `Play` are dropped. A change of devices only sets an
 * atomic flag, because SDL may call the watch on another thread; the frame callback raises the
 * event.
 */
#include "engine/audio/sound_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/engine.h"

inline namespace engine {
namespace {

// Clips are decoded while a buffer is filled, which a shorter one leaves no time for.
constexpr int kShortestBuffer = 512;

}  // namespace

SoundOutput::SoundOutput() {
  if (Engine::Current().Options().display.headless) return;
  hasDriver = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  Open();
  if (!hasDriver) return;
  SDL_AddEventWatch(WatchDevices, this);
  Engine::Current().onFrame.Add(this, [this] {
    // Several changes between two frames raise a single event.
    if (devicesChanged.exchange(false)) onConfigurationChanged.Raise(true);
  });
}

SoundOutput::~SoundOutput() {
  if (!hasDriver) return;
  SDL_DelEventWatch(WatchDevices, this);
  Close();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SoundOutput::WatchDevices(void* self, SDL_Event* event) {
  const bool isChange = event->type == SDL_AUDIODEVICEADDED || event->type == SDL_AUDIODEVICEREMOVED;
  if (isChange && !event->adevice.iscapture) static_cast<SoundOutput*>(self)->devicesChanged = true;
  return 0;
}

void SoundOutput::Play(std::shared_ptr<SoundStream> stream) {
  if (isOpen) mixer.Add(std::move(stream));
}

void SoundOutput::Reset(const AudioConfiguration& value) {
  configuration = value;
  if (!hasDriver) return;
  // The mixer outlives the device, so its streams wait in it and go on once the hook is set again.
  Close();
  Open();
}

void SoundOutput::Open() {
  // A wish for 256 frames gives 512; one for 1024 stands.
  const int bufferFrames = std::max(configuration.bufferFrames, kShortestBuffer);
  // The last 0 forbids any other format: SDL converts for the device, and the hook can take its
  // bytes as floats.
  isOpen = hasDriver && Mix_OpenAudioDevice(kSampleRate, AUDIO_F32SYS, kChannelCount, bufferFrames, nullptr, 0) == 0;
  if (!isOpen) {
    LogInfo("There is no sound device, so the game is silent ({})", SDL_GetError());
    return;
  }
  // The library's own player streams one track at a time, and a cross-fade needs two.
  Mix_HookMusic(
      [](void* source, Uint8* bytes, int size) {
        static_cast<SoundMixer*>(source)->Mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
      },
      &mixer);
}

void SoundOutput::Close() {
  // Does nothing after a failed `Open` or a second time.
  if (!std::exchange(isOpen, false)) return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
}

}  // namespace engine
