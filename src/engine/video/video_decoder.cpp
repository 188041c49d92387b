/*
 * Decodes one MP4 on a worker thread into RGBA pictures and float sound samples. Sound packets are
 * decoded as soon as they are read, while video packets wait in a queue before their pictures
 * enter a short list that TakePicture empties by time. When that list is full the worker blocks,
 * so the taker sets the pace. The mutex guards the status, the list and the in-flight mark. The
 * destructor raises the stop flag, wakes the worker and joins it.
 */
#include "engine/video/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <stdexcept>

inline namespace engine {
namespace {

// A picture of the largest size takes 4096 * 4096 * 4 bytes, or 64 MiB, so each one more in the
// list can be costly.
constexpr size_t kPicturesAhead = 3;
// Sound is decoded as it is read, so holding back this many packed pictures keeps it well ahead of the device.
constexpr size_t kPacketsAhead = 48;
constexpr int kLargestSide = 4096;
constexpr int kBytesPerPixel = 4;
constexpr const char* kNetworkTimeoutMicroseconds = "15000000";

// Most of these functions want the address of a pointer in order to null it, and get that of the
// local parameter. sws_freeContext takes the pointer itself.
struct Releaser {
  void operator()(AVFormatContext* value) const { avformat_close_input(&value); }
  void operator()(AVCodecContext* value) const { avcodec_free_context(&value); }
  void operator()(AVPacket* value) const { av_packet_free(&value); }
  void operator()(AVFrame* value) const { av_frame_free(&value); }
  void operator()(SwrContext* value) const { swr_free(&value); }
  void operator()(SwsContext* value) const { sws_freeContext(value); }
};
template <class T>
using Held = std::unique_ptr<T, Releaser>;

// FFmpeg reports failure as a negative number. Other results pass through, so a call that returns
// an index can be wrapped in place. The exception ends up as the status error.
int Check(int result) {
  if (result >= 0) return result;
  std::array<char, AV_ERROR_MAX_STRING_SIZE> text{};
  av_strerror(result, text.data(), text.size());
  throw std::runtime_error(text.data());
}

Held<AVFormatContext> OpenInput(const std::string& url, std::atomic<bool>& stopping) {
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* input = avformat_alloc_context();
  // FFmpeg polls this while it blocks on input, and a nonzero answer aborts the call. Without it
  // the destructor's join could wait for a slow network. The flag must outlive the context.
  input->interrupt_callback = {[](void* flag) -> int { return *static_cast<std::atomic<bool>*>(flag); }, &stopping};
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file,http,https,tcp,tls", 0);
  av_dict_set(&options, "tls_verify", "1", 0);
  av_dict_set(&options, "rw_timeout", kNetworkTimeoutMicroseconds, 0);
  // On failure this call frees the context itself, so `held` may take ownership only after the
  // check.
  const int opened = avformat_open_input(&input, url.c_str(), av_find_input_format("mp4"), &options);
  // Freed before the check, which may throw.
  av_dict_free(&options);
  Check(opened);
  Held<AVFormatContext> held(input);
  Check(avformat_find_stream_info(input, nullptr));
  return held;
}

// One stream of the file, with its codec.
class Track {
 public:
  explicit Track(const AVStream* stream) : stream(stream) {
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder) throw std::runtime_error("its codec is unknown");
    codec.reset(avcodec_alloc_context3(decoder));
    Check(avcodec_parameters_to_context(codec.get(), stream->codecpar));
    Check(avcodec_open2(codec.get(), decoder, nullptr));
  }

  bool Owns(const AVPacket& packet) const { return packet.stream_index == stream->index; }

  double TimeOf(const AVFrame& decoded) const {
    if (decoded.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
    // Times count from the stream's start: with a time base of 1/90000 and a start of 9000,
    // timestamp 99000 is 1 second.
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    return static_cast<double>(decoded.best_effort_timestamp - start) * av_q2d(stream->time_base);
  }

  // No packet gives the frames that the codec has held back.
  template <class Use>
  void Decode(const AVPacket* packet, Use use) {
    // One packet may give no frame, one or several. Taking them all before the next send keeps the
    // codec ready to accept it.
    Check(avcodec_send_packet(codec.get(), packet));
    while (avcodec_receive_frame(codec.get(), frame.get()) == 0) use(*frame);
  }

 private:
  const AVStream* stream;
  Held<AVCodecContext> codec;
  // Reused for every frame, so `use` must copy whatever it wants to keep.
  Held<AVFrame> frame{av_frame_alloc()};
};

std::vector<std::uint8_t> ToRgba(const AVFrame& frame, int width, int height, Held<SwsContext>& scaler) {
  // The call returns the same context or frees it and makes another, so the holder has to let go
  // of it first, or it would be freed twice.
  scaler.reset(sws_getCachedContext(scaler.release(), frame.width, frame.height,
                                    static_cast<AVPixelFormat>(frame.format), width, height, AV_PIX_FMT_RGBA,
                                    SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scaler) throw std::runtime_error("its pixel format is unknown");
  // The scaler works in groups of pixels and needs padded rows for the last group.
  const Held<AVFrame> padded(av_frame_alloc());
  padded->format = AV_PIX_FMT_RGBA;
  padded->width = width;
  padded->height = height;
  Check(av_frame_get_buffer(padded.get(), 0));
  Check(sws_scale(scaler.get(), frame.data, frame.linesize, 0, frame.height, padded->data, padded->linesize));
  const int rowBytes = width * kBytesPerPixel;
  std::vector<std::uint8_t> rgba(static_cast<size_t>(rowBytes) * height);
  // Drops the row padding: the result has exactly width * 4 bytes per row.
  av_image_copy_plane(rgba.data(), rowBytes, padded->data[0], padded->linesize[0], rowBytes, height);
  return rgba;
}

void QueueSound(const AVFrame& frame, SwrContext& resampler, QueuedSound& sound) {
  const Held<AVFrame> converted(av_frame_alloc());
  av_channel_layout_default(&converted->ch_layout, kChannelCount);
  converted->sample_rate = kSampleRate;
  converted->format = AV_SAMPLE_FMT_FLT;
  // The first call sets up the resampler from the two frames, so a bare swr_alloc is enough before
  // it. It also allocates the output samples.
  Check(swr_convert_frame(&resampler, converted.get(), &frame));
  sound.Push(
      {reinterpret_cast<float*>(converted->data[0]), static_cast<size_t>(converted->nb_samples) * kChannelCount});
}

}  // namespace

VideoDecoder::VideoDecoder(std::string url, std::shared_ptr<QueuedSound> sound) {
  thread = std::thread([this, url = std::move(url), sound = std::move(sound)] {
    std::string error;
    try {
      Decode(url, sound.get());
    } catch (const std::exception& failure) {
      // An exception that left the thread function would end the program.
      error = failure.what();
    }
    const std::lock_guard lock(mutex);
    // A file that runs out before its first picture counts as failed. A normal end leaves the
    // error empty and is not reported.
    status.error = error.empty() && !status.ready ? "it holds no picture" : error;
    inFlight.reset();
  });
}

VideoDecoder::~VideoDecoder() {
  {
    const std::lock_guard lock(mutex);
    // Set under the lock although it is atomic. Otherwise the worker could test it, miss the
    // notification and then sleep forever.
    stopping = true;
  }
  hasRoom.notify_all();
  // Joined outside the lock, which the worker needs in order to finish.
  thread.join();
}

VideoDecoder::Status VideoDecoder::GetStatus() {
  const std::lock_guard lock(mutex);
  return status;
}

std::optional<VideoDecoder::Picture> VideoDecoder::TakePicture(double time) {
  const std::lock_guard lock(mutex);
  std::optional<Picture> due;
  // With pictures at 0, 0.04 and 0.08, a time of 0.05 returns the second, drops the first and
  // keeps the third.
  for (; !pictures.empty() && pictures.front().time <= time; pictures.pop_front()) due = std::move(pictures.front());
  if (due) hasRoom.notify_all();
  return due;
}

void VideoDecoder::Offer(Picture picture, const Status& found) {
  std::unique_lock lock(mutex);
  hasRoom.wait(lock, [this] { return stopping || pictures.size() < kPicturesAhead; });
  if (!status.ready) {
    // The player's clock stands at 0 until it runs, so this makes the first picture due at once.
    // Status and picture change under one lock, so `ready` is never seen before the picture is
    // there.
    picture.time = 0;
    status = found;
    inFlight.reset();
  }
  pictures.push_back(std::move(picture));
}

void VideoDecoder::Decode(const std::string& url, QueuedSound* sound) {
  const Held<AVFormatContext> input = OpenInput(url, stopping);
  const auto bestStream = [&](AVMediaType type) { return av_find_best_stream(input.get(), type, -1, -1, nullptr, 0); };
  const AVStream* videoStream = input->streams[Check(bestStream(AVMEDIA_TYPE_VIDEO))];
  const Status found{.ready = true,
                     .width = videoStream->codecpar->width,
                     .height = videoStream->codecpar->height,
                     .length = static_cast<double>(input->duration) / AV_TIME_BASE};
  // The duration is in microseconds. An unknown one is a large negative number, so it fails here
  // too.
  if (std::min(found.width, found.height) < 1 || std::max(found.width, found.height) > kLargestSide ||
      found.length <= 0) {
    throw std::runtime_error("its size or length is out of range");
  }

  Track video(videoStream);
  std::optional<Track> audio;
  // A missing sound stream is no error, unlike a missing picture stream: the video then plays
  // silently.
  if (const int index = bestStream(AVMEDIA_TYPE_AUDIO); sound && index >= 0) audio.emplace(input->streams[index]);
  Held<SwsContext> scaler;
  const Held<SwrContext> resampler(swr_alloc());
  const auto show = [&](const AVFrame& frame) {
    // Every frame is scaled to the size announced in `found`, even if the stream changes its own
    // size midway.
    Offer({video.TimeOf(frame), ToRgba(frame, found.width, found.height, scaler)}, found);
  };

  std::deque<Held<AVPacket>> waiting;
  for (bool atEnd = false; !stopping && !(atEnd && waiting.empty());) {
    // Once 48 packets wait, each further video packet read is matched by one decoded. At 24
    // pictures per second that reads sound about 2 seconds ahead. At the end of the file the rest
    // of the queue is worked off.
    if (atEnd || waiting.size() >= kPacketsAhead) {
      video.Decode(waiting.front().get(), show);
      waiting.pop_front();
      continue;
    }
    Held<AVPacket> packet(av_packet_alloc());
    const int result = av_read_frame(input.get(), packet.get());
    atEnd = result == AVERROR_EOF;
    if (atEnd) continue;
    Check(result);
    if (video.Owns(*packet)) {
      waiting.push_back(std::move(packet));
    } else if (audio && audio->Owns(*packet)) {
      audio->Decode(packet.get(), [&](const AVFrame& frame) { QueueSound(frame, *resampler, *sound); });
    }
  }
  // Codecs that reorder frames still hold some after the last packet, and the video would lose its
  // final pictures without this.
  if (!stopping) video.Decode(nullptr, show);
}

}  // namespace engine
