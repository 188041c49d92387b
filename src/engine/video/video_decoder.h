// Reads one MP4 from start to end on a thread of its own, a few pictures ahead of the player. For the engine's own use.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/sound_mixer.h"
#include "engine/os/main_queue.h"

inline namespace engine {

class VideoDecoder {
 public:
  struct Status {
    bool ready = false;  // the first picture is there, and the numbers below are known
    int width = 0;
    int height = 0;
    double length = 0;  // seconds
    std::string error;
  };

  struct Picture {
    double time = 0;
    std::vector<std::uint8_t> rgba;
  };

  // The sound track goes to `sound`, unless that is none. The load is in flight until it is ready or has failed.
  VideoDecoder(std::string url, std::shared_ptr<QueuedSound> sound);
  ~VideoDecoder();

  Status GetStatus();
  // The newest picture that is due at `time`, if one is new; earlier ones are dropped.
  std::optional<Picture> TakePicture(double time);

 private:
  void Decode(const std::string& url, QueuedSound* sound);
  // Waits for room. The first picture makes `found` the status.
  void Offer(Picture picture, const Status& found);

  std::mutex mutex;
  std::condition_variable hasRoom;
  Status status;
  std::deque<Picture> pictures;
  MainQueue::InFlight inFlight = MainQueue::Current()->BeginWork();
  std::atomic<bool> stopping = false;
  std::thread thread;
};

}  // namespace engine
