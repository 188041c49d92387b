/*
 * Sums the streams into each buffer the device asks for. `Add` only puts a stream on a waiting
 * list; `Mix` takes that list over under the lock and then reads without it, so `streams`, `block`
 * and `lastGain` belong to the device's thread alone.
 */
#include "engine/audio/sound_mixer.h"

#include <algorithm>
#include <cmath>

inline namespace engine {

void QueuedSound::Push(std::span<const float> samples) {
  const std::lock_guard lock(mutex);
  queue.insert(queue.end(), samples.begin(), samples.end());
}

size_t QueuedSound::Read(std::span<float> samples) {
  const std::lock_guard lock(mutex);
  const auto end = queue.begin() + static_cast<std::ptrdiff_t>(std::min(samples.size(), queue.size()));
  // With 100 samples queued and 256 asked for, 100 are copied and 156 zeros follow.
  std::fill(std::copy(queue.begin(), end, samples.begin()), samples.end(), 0.0f);
  queue.erase(queue.begin(), end);
  // The full count even for silence, since a short one would end the stream.
  return samples.size();
}

void SoundMixer::Add(std::shared_ptr<SoundStream> stream) {
  const std::lock_guard lock(mutex);
  added.push_back(std::move(stream));
}

void SoundMixer::Mix(std::span<float> output) {
  {
    const std::lock_guard lock(mutex);
    streams.insert(streams.end(), added.begin(), added.end());
    added.clear();
  }
  std::ranges::fill(output, 0.0f);
  block.resize(output.size());
  std::erase_if(streams, [&](const auto& stream) { return !MixStream(*stream, output); });
  for (float& sample : output) sample = std::clamp(sample, -1.0f, 1.0f);
}

bool SoundMixer::MixStream(SoundStream& stream, std::span<float> output) {
  const bool stopped = stream.stopped;
  const bool held = stopped || stream.paused;
  const float to = held ? 0 : stream.gain.load();
  // A first block has no earlier gain, so it starts at its own, without a ramp.
  const float from = stream.lastGain.value_or(to);
  stream.lastGain = to;
  // A paused stream is not read once silent, so it keeps its place. One that is stopped while
  // heard first gets a last block that ramps to zero.
  if (held && from == 0) return !stopped;

  const size_t count = stream.Read(block);
  const float step = (to - from) / static_cast<float>(output.size());
  for (size_t i = 0; i < count; ++i) output[i] += block[i] * (from + step * static_cast<float>(i));
  return !stopped && count == block.size();
}

}  // namespace engine
