/*
 * Opens a file only to measure it, and gives a clip only when its length is above zero.
 */
#include "engine/audio/audio_clip.h"

#include "engine/audio/vorbis_file.h"
#include "engine/storage/assets.h"

inline namespace engine {

AudioClip AudioClip::Resource(std::string_view path) { return FromFile(AssetPath(path, ".ogg")); }

AudioClip AudioClip::FromFile(const std::filesystem::path& file) {
  VorbisFile vorbis(file);
  // For a stream that cannot seek this is negative, which also ends as none.
  const double length = vorbis.Handle() ? ov_time_total(vorbis.Handle(), -1) : 0;
  AudioClip clip;
  if (length > 0) clip.data = std::make_shared<Data>(file, length);
  return clip;
}

}  // namespace engine
