// Sums streams of samples into the output. For the engine's own use.
#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

inline namespace engine {

// Everything that is mixed is interleaved stereo at this rate.
inline constexpr int kSampleRate = 44100;
inline constexpr int kChannelCount = 2;

// The main thread steers a stream through its fields while the device's thread reads it.
class SoundStream {
 public:
  virtual ~SoundStream() = default;
  // Gives the number of samples written; fewer than asked for ends the stream.
  virtual size_t Read(std::span<float> samples) = 0;

  std::atomic<float> gain = 1;
  std::atomic<bool> paused = false;
  std::atomic<bool> stopped = false;

 private:
  friend class SoundMixer;
  std::optional<float> lastGain;
};

// A stream that another thread fills; it is silent while it has nothing.
class QueuedSound : public SoundStream {
 public:
  void Push(std::span<const float> samples);
  size_t Read(std::span<float> samples) override;

 private:
  std::mutex mutex;
  std::deque<float> queue;
};

class SoundMixer {
 public:
  // Any thread.
  void Add(std::shared_ptr<SoundStream> stream);
  // The device's thread. A change of gain is spread over the block, so that it makes no click.
  void Mix(std::span<float> output);

 private:
  // False once the stream is over.
  bool MixStream(SoundStream& stream, std::span<float> output);

  std::mutex mutex;
  std::vector<std::shared_ptr<SoundStream>> added;
  std::vector<std::shared_ptr<SoundStream>> streams;
  std::vector<float> block;
};

}  // namespace engine
