// Decodes a clip as it plays, so that a track of any length takes a few buffers. For the engine's own use.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_mixer.h"

inline namespace engine {

// Touches the file only when it is first read.
std::shared_ptr<SoundStream> StreamClip(const AudioClip& clip, double startSeconds, bool loop);

}  // namespace engine
