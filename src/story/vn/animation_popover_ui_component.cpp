/*
 * Two popovers play something over the story and then let it go on. The first loads a clip into
 * the animator's slot, starts it when the load calls back, and ends at the clip's end event or at
 * a timer, whichever comes first. The second prepares a video, plays it once it is ready, and
 * treats its end, an error and a missing file alike. Failures take the ending path too, since the
 * story would otherwise wait on this row.
 */
#include "story/vn/animation_popover_ui_component.h"

#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "framework/animation_utility.h"
#include "framework/sound_manager.h"
#include "story/chat/chat_ui_component.h"
#include "story/vn/stage_script.h"

namespace qirn::ui {
namespace {

using util::AnimationUtility;

constexpr std::string_view kSampleVideo = "Mp4/SampleVideo_360x240_1mb";
constexpr float kEndEventGrace = 0.1f;  // seconds

}  // namespace

void AnimationPopoverUIComponent::Initialize(ChatUIComponent& sender) {
  AnimationUtility::GetAnimatorOverrideController(*animator);
  StoryPopover::Initialize(sender);
}

void AnimationPopoverUIComponent::Activate(int index, bool snapToBottom) { Activate(ChatLang(index), snapToBottom); }

void AnimationPopoverUIComponent::Activate(const std::string& key, bool snapToBottom) {
  // The timer of an earlier clip would otherwise end the new one too soon.
  StopAllRoutines();
  // Once asked for, the snap stays set through further calls until the popover closes.
  SnapToBottomOnInactive = SnapToBottomOnInactive || snapToBottom;
  // The row is noted now, because the load may finish after the story has moved on.
  AnimationUtility::LoadClip(*animator, *chatUIComponent, key,
                             Tie(this, &AnimationPopoverUIComponent::OnAnimationLoaded, DataManager::Ins()->Id(), key));
}

void AnimationPopoverUIComponent::OnAnimationLoaded(int forRowId, const std::string& key) {
  // A load that comes too late is dropped, so it neither shows the popover nor moves another row
  // on.
  if (!stage::IsCurrentRow(forRowId)) return;
  rowId = forRowId;
  if (!animator->SlotClip()) {
    LogError("row {} names the clip \"{}\", which does not exist", rowId, key);
    return OnAnimationEnd();
  }
  SetActive(true);
  animator->SetTrigger(Animator::kSlotTrigger);
  // A clip of 2 seconds is ended at 2.1, which lets its own end event come first.
  StartRoutine(EndAfter(animator->ClipLength(Animator::kSlot) + kEndEventGrace));
}

// For a clip that loops or has no end event.
Routine AnimationPopoverUIComponent::EndAfter(float seconds) {
  co_await Seconds(seconds);
  OnAnimationEnd();
}

void AnimationPopoverUIComponent::OnAnimationEnd() {
  // Whichever ending comes first cancels the timer, so the row is not resumed a second time.
  StopAllRoutines();
  ResumeAndLeave(rowId);
  AnimationUtility::UnloadClip(*animator);
}

void AnimationPopoverUIComponent::PlayEffectSound(const std::string& fileName) {
  media::SoundManager::EFM_Play(fileName);
}

void AnimationPopoverUIComponent::Inactivate() {
  if (!IsActive()) return;
  CloseOverList();
  contentImage->SetSprite({});
  SnapToBottomOnInactive = false;
}

void AnimationPopoverUIComponent2::OnCreate() {
  if (!m_videoPlayer) m_videoPlayer = Object().Get<VideoPlayer>();
  m_videoPlayer->onPrepared.Add(this, &AnimationPopoverUIComponent2::OnPrepared);
  // The picture is switched on only when playback starts, so no empty frame shows while the video
  // is being prepared.
  m_videoPlayer->onStarted.Add(rawImage, &Image::SetActive, true);
  m_videoPlayer->onLoopPointReached.Add(this, &AnimationPopoverUIComponent2::OnPlayEnd);
  m_videoPlayer->onError.Add(this, [this](const std::string& /*reason*/) { OnPlayEnd(); });
}

void AnimationPopoverUIComponent2::Activate(int /*index*/, bool snapToBottom) {
  SnapToBottomOnInactive = snapToBottom;
  SetActive(true);
  const VideoClip clip = VideoClip::Resource(kSampleVideo);
  if (clip) return PlayClip(clip, false);
  LogError("the video \"{}\" does not exist", kSampleVideo);
  OnPlayEnd();
}

void AnimationPopoverUIComponent2::PlayClip(const VideoClip& clip, bool loop) { PlayUrl(clip.File().string(), loop); }

void AnimationPopoverUIComponent2::PlayUrl(std::string url, bool loop) {
  m_videoPlayer->SetLooping(loop);
  m_videoPlayer->SetUrl(std::move(url));
  // Playing waits for OnPrepared.
  m_videoPlayer->Prepare();
}

void AnimationPopoverUIComponent2::OnPrepared() {
  rawImage->SetSprite(m_videoPlayer->Picture());
  // Read for each video, so a changed volume counts from the next one on.
  m_videoPlayer->SetVolume(DataManager::Ins()->EffectSoundVolume());
  m_videoPlayer->Play();
}

void AnimationPopoverUIComponent2::OnPlayEnd() {
  // A looping video keeps its picture on screen while the story goes on.
  if (!m_videoPlayer->IsLooping()) {
    rawImage->SetActive(false);
    rawImage->SetSprite({});
  }
  chatUIComponent->ContinueToNextIdProc();
}

void AnimationPopoverUIComponent2::Inactivate() {
  if (!IsActive()) return;
  CloseOverList();
  SnapToBottomOnInactive = false;
}

}  // namespace qirn::ui
