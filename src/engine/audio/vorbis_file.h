// An open Ogg Vorbis file. For the engine's own use.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <filesystem>

inline namespace engine {

class VorbisFile {
 public:
  explicit VorbisFile(const std::filesystem::path& path) : isOpen(ov_fopen(path.c_str(), &file) == 0) {}
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  ~VorbisFile() {
    if (isOpen) ov_clear(&file);
  }

  // None when the file could not be opened.
  OggVorbis_File* Handle() { return isOpen ? &file : nullptr; }

 private:
  OggVorbis_File file{};
  bool isOpen;
};

}  // namespace engine
