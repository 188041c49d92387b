// The one place through which the game plays music and effect sounds. An unknown id is ignored.
#pragma once

#include <string_view>

#include "engine/scene/callback.h"

namespace qirn::media {

class SoundManager {
 public:
  static constexpr std::string_view MUSIC_CATEGORY = "Music_Category";
  static constexpr std::string_view SOUND_CATEGORY = "Sound_Category";

  // Loads the sounds in the background and reports when they are ready.
  static void Init(Action myOnCallBackLoadComplete);

  // Asking for the track that is playing starts it again.
  static void Music_Play(std::string_view name);
  static void Music_Stop(float fadeSeconds);
  static void EFM_Play(std::string_view name);
  static void Click();
  static void Music_Volume(float value);
  static void EFM_Volume(float value);
};

class AudioControllerLauncher {
 public:
  static constexpr std::string_view AUDIO_CONTROLLER_RES_PATH = "Sounds";

  static void Init(Action myOnCallBackLoadComplete);
  // Loads the sounds within the call.
  static void DoInitLoad();
};

}  // namespace qirn::media
