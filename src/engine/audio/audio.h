// The audio toolkit: items addressed by id, grouped in categories that have a volume. All of it runs on real engine
// time and behaves the same with no sound device, only silently. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/callback.h"

inline namespace engine {

struct Voice;

enum class PickMode { Random, RandomNotSameTwice };

struct AudioItem {
  std::string id;
  std::vector<AudioClip> clips;  // each play picks one
  PickMode pickMode = PickMode::Random;
  float volume = 1;
  int maxInstances = 0;  // one more stops the oldest; 0 is no limit
  bool loop = false;
  int lastPick = -1;
};

struct AudioCategory {
  std::string name;
  float volume = 1;  // also applies to what is already playing
  std::vector<std::shared_ptr<AudioItem>> items;

  // The first item with that id, or none.
  AudioItem* FindItem(std::string_view id) const;
  AudioItem& AddItem(AudioItem item);
};

// A weak handle to one playing sound; it reads as none, and its operations do nothing, once the sound has ended.
class PlayingSound {
 public:
  PlayingSound() = default;
  explicit PlayingSound(std::weak_ptr<Voice> voice) : voice(std::move(voice)) {}

  explicit operator bool() const;
  // Still tells sounds apart after they have ended.
  bool operator==(const PlayingSound& other) const {
    return !voice.owner_before(other.voice) && !other.voice.owner_before(voice);
  }

  // Both are empty for none.
  std::string AudioId() const;
  std::string CategoryName() const;
  // In seconds from the start of the clip.
  double Position() const;
  // What is heard now: the product of every volume, fade and mute that applies.
  float Loudness() const;

  // Again, from its start.
  void Play() const;
  void Stop(float fadeOut = 0) const;
  // Called when the sound has played to its end, but not when it is stopped.
  void OnCompletelyPlayed(const Owner& owner, std::function<void(PlayingSound)> action) const;

 private:
  std::weak_ptr<Voice> voice;
};

struct AudioConfiguration {
  int bufferFrames = 1024;  // a wish: the device is given no less than it can play without gaps
};

class Audio {
 public:
  static constexpr std::string_view kMusicCategory = "Music_Category";
  static constexpr std::string_view kSoundCategory = "Sound_Category";

  // Makes an item of every clip in a folder of the built-in assets, off the main thread, then calls `done`. Ids that
  // start with "bgm_" loop and join `kMusicCategory`; the others join `kSoundCategory`.
  static void LoadCatalogue(std::string_view folder, const Owner& owner, Action done);
  // The same within the call.
  static void LoadCatalogue(std::string_view folder);

  // Categories last as long as the engine. Adding one that exists gives that one, with the new volume.
  static AudioCategory* FindCategory(std::string_view name);
  static AudioCategory& AddCategory(std::string_view name, float volume = 1);
  static bool IsValidId(std::string_view id);
  // What is playing of it plays on.
  static void RemoveItem(std::string_view id);

  // An unknown id plays nothing and gives none.
  static PlayingSound Play(std::string_view id, float volume = 1);
  // Cross-fades from the current music.
  static PlayingSound PlayMusic(std::string_view id, float volume = 1, float delay = 0, float startTime = 0);
  // None from the moment the music is told to stop.
  static PlayingSound CurrentMusic();
  // A sound that is fading out to stop no longer counts.
  static bool IsPlaying(std::string_view id) { return PlayingCount(id) > 0; }
  static int PlayingCount(std::string_view id);

  static void StopMusic(float fadeOut = 0);
  static void Stop(std::string_view id, float fadeOut = 0);
  static void StopCategory(std::string_view name, float fadeOut = 0);
  // These concern the items that are playing now.
  static void PauseAll(float fadeOut = 0);
  static void UnpauseAll(float fadeIn = 0);
  // Silences every item that is not played as music.
  static void SetSoundMuted(bool muted);
  static bool IsSoundMuted();

  static AudioConfiguration Configuration();
  // Opens the output anew; sounds go on from where they were.
  static void Reset(const AudioConfiguration& configuration);
  // The argument tells whether the output device changed.
  static Event<bool>& OnConfigurationChanged();
  // With the id of every item that starts.
  static Event<const std::string&>& OnPlayed();
};

}  // namespace engine
