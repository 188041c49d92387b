/*
 * Turns a clip into samples for the mixer on demand. The first `Read` opens the file; each one
 * then decodes 16-bit chunks into an SDL converter until that holds enough float stereo at the
 * mixer's rate. At the end of the file, or on an error, the converter is flushed and runs dry, and
 * the short read that follows makes the mixer drop the stream.
 */
#include "engine/audio/clip_stream.h"

#include <SDL_audio.h>
#include <SDL_endian.h>

#include <array>

#include "engine/audio/vorbis_file.h"
#include "engine/os/log.h"

inline namespace engine {
namespace {

class ClipStream : public SoundStream {
 public:
  ClipStream(AudioClip clip, double startSeconds, bool loop)
      : clip(std::move(clip)), startSeconds(startSeconds), loop(loop) {}
  ~ClipStream() override { SDL_FreeAudioStream(converter); }

  size_t Read(std::span<float> samples) override {
    if (!file) Open();
    // Zero samples end the stream, so a clip that failed to open is not tried again.
    if (!converter) return 0;
    const int wanted = static_cast<int>(samples.size_bytes());
    while (!ended && SDL_AudioStreamAvailable(converter) < wanted) DecodeSome();
    // SDL gives -1 on failure, which would become a huge count without the floor of 0.
    return std::max(SDL_AudioStreamGet(converter, samples.data(), wanted), 0) / sizeof(float);
  }

 private:
  void Open() {
    OggVorbis_File* handle = file.emplace(clip.File()).Handle();
    if (const vorbis_info* info = handle ? ov_info(handle, -1) : nullptr) {
      if (startSeconds > 0) ov_time_seek(handle, startSeconds);
      converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                     AUDIO_F32SYS, kChannelCount, kSampleRate);
    }
    if (!converter) LogWarning("{} cannot be played", clip.File().string());
  }

  void DecodeSome() {
    std::array<char, 4096> bytes;
    const auto decode = [&] {
      return ov_read(file->Handle(), bytes.data(), static_cast<int>(bytes.size()), SDL_BYTEORDER == SDL_BIG_ENDIAN,
                     sizeof(Sint16), /*sgned=*/1, nullptr);
    };
    long count = decode();
    // A loop rewinds and decodes once more at once; if that gives nothing either, the stream ends
    // instead of spinning.
    if (count == 0 && loop && ov_pcm_seek(file->Handle(), 0) == 0) count = decode();
    // A gap in the data is negative too, but it is no end: `Read` simply asks again.
    if (count == OV_HOLE) return;
    ended = count <= 0 || SDL_AudioStreamPut(converter, bytes.data(), static_cast<int>(count)) != 0;
    if (ended) SDL_AudioStreamFlush(converter);
  }

  AudioClip clip;
  double startSeconds;
  bool loop;
  std::optional<VorbisFile> file;
  SDL_AudioStream* converter = nullptr;
  bool ended = false;
};

}  // namespace

std::shared_ptr<SoundStream> StreamClip(const AudioClip& clip, double startSeconds, bool loop) {
  return std::make_shared<ClipStream>(clip, startSeconds, loop);
}

}  // namespace engine
