// The popovers that play a clip or a video, and leave the row at its end.
#pragma once

#include <string>

#include "engine/motion/animator.h"
#include "engine/video/video_player.h"
#include "framework/animation_component.h"
#include "story/vn/story_popover.h"

namespace qirn::ui {

// Plays the clip that the row's line names.
class AnimationPopoverUIComponent : public StoryPopover, public IAnimationComponent {
 public:
  void Initialize(ChatUIComponent& sender) override;
  using StoryPopover::Activate;
  void Activate(int index, bool snapToBottom) override;
  void Activate(const std::string& key, bool snapToBottom);
  void Inactivate() override;

  void PlayAnimation(const std::string& /*animationKey*/) override {}
  void PlayEffectSound(const std::string& fileName) override;
  void OnAnimationEnd() override;

  Ref<Animator> animator;
  Ref<Image> contentImage;

 private:
  void OnAnimationLoaded(int forRowId, const std::string& key);
  Routine EndAfter(float seconds);

  int rowId = 0;
};

// Plays a video.
class AnimationPopoverUIComponent2 : public StoryPopover {
 public:
  using StoryPopover::Activate;
  void Activate(int index, bool snapToBottom) override;
  void Inactivate() override;
  void PlayClip(const VideoClip& clip, bool loop);
  void PlayUrl(std::string url, bool loop);

  Ref<Image> rawImage;
  Ref<VideoPlayer> m_videoPlayer;  // none: the one on this object

 protected:
  void OnCreate() override;

 private:
  void OnPrepared();
  void OnPlayEnd();
};

}  // namespace qirn::ui
