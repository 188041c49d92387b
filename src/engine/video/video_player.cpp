/*
 * Drives a video frame by frame around a Playback, which bundles the decoder, sound, picture and
 * clock of one pass. OnUpdate polls the decoder, advances the clock, uploads the picture that is
 * due, and raises prepared, started or end events on separate frames. Dropping the playback ends
 * its decoder thread. A replay or a lap builds a new pass but keeps the old picture, so the sprite
 * shown stays the same.
 */
#include "engine/video/video_player.h"

#include "engine/audio/sound_output.h"
#include "engine/graphics/dynamic_sprite.h"
#include "engine/os/time.h"
#include "engine/scene/local.h"
#include "engine/storage/assets.h"
#include "engine/video/video_decoder.h"

inline namespace engine {

// One pass through the video; each lap of a loop is a new one that takes over the picture.
struct VideoPlayer::Playback {
  explicit Playback(const std::string& url)
      : sound(Local<SoundOutput>().IsOpen() ? std::make_shared<QueuedSound>() : nullptr), decoder(url, sound) {}
  ~Playback() {
    // The output shares ownership of the sound and may outlast this pass, so it is told by a flag.
    if (sound) sound->stopped = true;
  }

  // Declared before the decoder, whose constructor takes it. Without an open output it is none,
  // and no sound is decoded.
  std::shared_ptr<QueuedSound> sound;
  VideoDecoder decoder;
  std::optional<DynamicSprite> picture;
  // OnUpdate skips the frame in which the pass was made, so no event comes before the next one.
  std::int64_t firstFrame = Time::Frame();
  double time = 0;
  bool wantsToPlay = false;
  bool announcesStart = true;
  bool running = false;
  bool ended = false;
};

VideoClip VideoClip::Resource(std::string_view path) {
  VideoClip clip;
  std::error_code absent;
  if (const auto file = AssetPath(path, ".mp4"); std::filesystem::is_regular_file(file, absent)) clip.file = file;
  return clip;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string value) {
  Stop();
  url = std::move(value);
}

void VideoPlayer::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }

void VideoPlayer::Prepare() { playback = std::make_unique<Playback>(url); }

bool VideoPlayer::IsPrepared() const { return playback && playback->picture; }

void VideoPlayer::Play() {
  if (!playback) Prepare();
  if (playback->ended) Rewind();
  playback->wantsToPlay = true;
}

bool VideoPlayer::IsPlaying() const { return IsPrepared() && playback->wantsToPlay && !playback->ended; }

void VideoPlayer::Stop() { playback.reset(); }

Sprite VideoPlayer::Picture() const { return IsPrepared() ? playback->picture->GetSprite() : Sprite(); }

void VideoPlayer::Rewind() {
  // `last` keeps the old pass alive until its picture has been moved out, and destroys it on
  // return.
  const auto last = std::exchange(playback, std::make_unique<Playback>(url));
  playback->picture = std::move(last->picture);
  playback->wantsToPlay = true;
}

void VideoPlayer::OnUpdate() {
  if (!playback || playback->ended || playback->firstFrame == Time::Frame()) return;
  Playback& pass = *playback;
  const VideoDecoder::Status status = pass.decoder.GetStatus();
  // A picture taken over from an earlier pass has a fixed size, which the source may no longer
  // match.
  const bool resized = status.ready && pass.picture && Picture().Size() != Vec2(status.width, status.height);
  if (!status.error.empty() || resized) return Fail(resized ? "it changed while it was playing" : status.error);
  if (!status.ready) return;

  // A pass that took over a picture is not new, so it skips onPrepared and can start in the frame
  // in which it becomes ready.
  const bool isNew = !pass.picture;
  if (isNew) pass.picture.emplace(status.width, status.height);
  // Time stands still until the pass runs, so the first picture is held while waiting for Play.
  if (pass.running) pass.time += Time::RealDelta();
  if (pass.sound) pass.sound->gain = volume;
  if (const auto due = pass.decoder.TakePicture(pass.time)) pass.picture->SetPixels(due->rgba);

  // One event at most, and last of all, since its handlers may stop or replace the playback.
  if (isNew) {
    onPrepared.Raise();
  } else if (pass.wantsToPlay && !pass.running) {
    pass.running = true;
    if (pass.sound) Local<SoundOutput>().Play(pass.sound);
    if (pass.announcesStart) onStarted.Raise();
  } else if (pass.time >= status.length) {
    ReachEnd();
  }
}

void VideoPlayer::ReachEnd() {
  // Without looping the ended pass is kept, so its last picture stays visible and Play knows to
  // rewind.
  playback->ended = true;
  if (looping) {
    Rewind();
    playback->announcesStart = false;
  }
  onLoopPointReached.Raise();
}

void VideoPlayer::Fail(const std::string& reason) {
  // Stopped before the event, so that a handler may call Play or Prepare without its new pass
  // being dropped. `reason` belongs to the caller and survives the decoder.
  Stop();
  LogWarning("The video {} cannot be played: {}", url, reason);
  onError.Raise(reason);
}

}  // namespace engine
