// A handle to an Ogg Vorbis file, cheap to copy and possibly none. It holds no samples: they are decoded as they play.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

inline namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  // The built-in clip at `path` + ".ogg" under the assets folder, such as "Sounds/efm_gem", or none.
  static AudioClip Resource(std::string_view path);
  // None when the file is absent or holds no sound. Any thread.
  static AudioClip FromFile(const std::filesystem::path& file);

  explicit operator bool() const { return data != nullptr; }
  bool operator==(const AudioClip& other) const { return File() == other.File(); }

  std::filesystem::path File() const { return data ? data->file : std::filesystem::path(); }
  // In seconds; 0 for none.
  double Length() const { return data ? data->length : 0; }

 private:
  struct Data {
    std::filesystem::path file;
    double length;
  };
  std::shared_ptr<const Data> data;
};

}  // namespace engine
