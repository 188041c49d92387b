// Four components for trying one effect by itself: the story's overlays, a gradient sweep, a group's fade, and video.
#pragma once

#include <string>
#include <vector>

#include "engine/debug/debug_gui.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/video/video_player.h"
#include "framework/transitions/fade_in_out_manager.h"

class FadeInoutAniTest : public DebugGuiComponent {
 public:
  std::vector<FadeInOutManager::FADE_TYPE> FadeTypeList{FadeInOutManager::FADE_TYPE::CLOCK,
                                                        FadeInOutManager::FADE_TYPE::WAVE};
  int indexNumber = 0;
  bool show = false;  // the drop-down list is open
  GuiRect dropDownRect{225, 150, 425, 800};
  Vec2 scrollViewVector;

 protected:
  void OnGui(DebugGui& gui) override;

 private:
  void DeclareDropDown(DebugGui& gui);
};

class EffectTest : public Component {
 public:
  // Sweeps from the other end to `target`, -1 or 1. Any other target only stops the running sweep.
  void OffSet(int target);
  Routine OffsetCor(float target);

  Ref<Image> uIGradient;  // an image with a gradient
  RoutineHandle offsetCor;
  float fadeSpeed = 2;  // offset units per second

 private:
  void SetOffset(float offset);
};

class TestSceneManager : public Component {
 public:
  // Fades the group in, then hides it.
  void BtnClick();

  Ref<CanvasGroup> canvasGroup;
  float startValue = 0;
  float fadeTime = 1;
};

namespace qirn::media {

class MovieManager : public DebugGuiComponent {
 public:
  void PlayClip(const VideoClip& _clip, bool _loop) { PlayUrl(_clip.File().string(), _loop); }
  void PlayUrl(const std::string& _url, bool _loop);
  void OnPrepareComplete() { m_videoPlayer->Play(); }

  Ref<VideoPlayer> m_videoPlayer;  // none: the one on this object
  std::vector<VideoClip> clips;
  std::vector<std::string> mp4_names;  // under Mp4/, without the extension
  size_t clips_index = 0;
  size_t stream_index = 0;

 protected:
  void OnCreate() override;
  void OnGui(DebugGui& gui) override;
};

}  // namespace qirn::media
