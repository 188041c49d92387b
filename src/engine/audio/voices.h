// Every sound that is playing. A voice keeps its own position and fade on engine time, and the device merely follows,
// so the game sees the same with and without one. For the engine's own use, through `Local`.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"

inline namespace engine {

class SoundOutput;
class SoundStream;

struct Voice {
  enum class State { Playing, Paused, Stopping };

  AudioClip clip;
  bool loop = false;
  float volume = 1;
  // Both none for an audio source.
  std::shared_ptr<const AudioItem> item;
  const AudioCategory* category = nullptr;
  bool isMusic = false;

  State state = State::Playing;
  double delay = 0;
  double position = 0;
  float fade = 1;         // rises while playing, and falls otherwise
  float fadeSeconds = 0;  // for the whole way between 0 and 1
  std::function<void(PlayingSound)> onCompletelyPlayed;
  std::shared_ptr<SoundStream> stream;
};

class Voices : public Tracked {
 public:
  using Ptr = std::shared_ptr<Voice>;

  Voices();

  Ptr Start(Voice voice);
  void Restart(Voice& voice);
  // With no fade it is gone at once.
  void Stop(const Ptr& voice, float fadeOut);
  void SetPaused(Voice& voice, bool paused, float fadeSeconds);
  float Loudness(const Voice& voice) const;
  // The oldest first.
  std::vector<Ptr> All() const { return voices; }

  bool soundMuted = false;

 private:
  void Advance();
  void Steer(Voice& voice);

  SoundOutput& output;
  std::vector<Ptr> voices;
};

}  // namespace engine
