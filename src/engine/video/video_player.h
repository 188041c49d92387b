// Plays an MP4 file with its sound, on real engine time. The picture is a sprite for an `Image` to show; decoding
// happens off the main thread. The player stops when its object is deactivated.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

inline namespace engine {

class VideoClip {
 public:
  VideoClip() = default;
  // The built-in video at `path` + ".mp4" under the assets folder, or none.
  static VideoClip Resource(std::string_view path);

  explicit operator bool() const { return !file.empty(); }
  const std::filesystem::path& File() const { return file; }

 private:
  std::filesystem::path file;
};

class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // Setting the source stops what is playing.
  void SetClip(const VideoClip& clip) { SetUrl(clip.File().string()); }
  // A path, or a file, http or https address.
  void SetUrl(std::string value);
  const std::string& Url() const { return url; }
  bool IsLooping() const { return looping; }
  void SetLooping(bool value) { looping = value; }
  float Volume() const { return volume; }
  void SetVolume(float value);

  // Ends in `onPrepared` or `onError`, on a later frame.
  void Prepare();
  bool IsPrepared() const;
  // Prepares first if need be.
  void Play();
  bool IsPlaying() const;
  // Releases the video and its picture.
  void Stop();

  // None until prepared; then the same sprite for as long as this video lasts.
  Sprite Picture() const;

  Event<> onPrepared;
  Event<> onStarted;
  // At every end of the video, looping or not.
  Event<> onLoopPointReached;
  Event<const std::string&> onError;

 protected:
  void OnUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  struct Playback;

  void Rewind();
  void ReachEnd();
  void Fail(const std::string& reason);

  std::string url;
  bool looping = false;
  float volume = 1;
  std::unique_ptr<Playback> playback;
};

}  // namespace engine
