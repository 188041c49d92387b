/*
 * Shows queued notices one at a time on a banner that slides in, waits and slides out. The
 * `Append` methods only add to the queue; the late update takes the next message whenever
 * `isRunning` is false. That flag goes up in `ShowNotification` and comes down in `Complete`,
 * after the slide out, so notices never overlap. The wait is held in `currentProcess`, and a slide
 * is killed before another starts on the same object.
 */
#include "framework/notification_utility.h"

#include <stdexcept>

#include "core/define.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "engine/graphics/sprite_lookup.h"
#include "engine/motion/tween.h"
#include "framework/scene_instance.h"

namespace qirn::util {
namespace {

constexpr float kSlideSeconds = 0.85f;

}  // namespace

// A missing banner throws instead of returning none, so callers can use the result directly.
Ref<NotificationUtility> NotificationUtility::Ins() {
  const Ref<NotificationUtility> banner = SceneInstance<NotificationUtility>();
  if (!banner) throw std::logic_error("No GameObject found that <color=black>Notification</color> is attached");
  return banner;
}

// The wait and the slide are stopped before the state is reset, or an old notice could go on
// moving the banner. Messages still waiting are dropped, and the banner is parked one banner
// height from its resting place.
void NotificationUtility::Initialize() {
  currentProcess.Stop();
  tween::Kill(Object());
  messageQueue = {};
  Complete();
  text->SetActive(true);
  text2->SetActive(false);
  Object().SetAnchoredPosition({0, Object().Size().y});
  SetActive(true);
}

void NotificationUtility::Append(int id, int amount) { messageQueue.push({MessageType::StatChanged, id, amount}); }

void NotificationUtility::Append(const std::string& msg) { messageQueue.push({MessageType::AlramMsg, 0, 0, msg}); }

void NotificationUtility::Append(MessageType messageType) { messageQueue.push({messageType}); }

void NotificationUtility::AppendGallery(int id) { messageQueue.push({MessageType::GalleryUnlocked, id}); }

void NotificationUtility::OnLateUpdate() {
  if (!isRunning) ShowNotification();
}

void NotificationUtility::ShowNotification() {
  // The second test covers a direct call during the wait, when the banner is still in use.
  if (messageQueue.empty() || currentProcess) return;
  // Taken off first, so that a message without its table row cannot hold up the others.
  const MessageInfo message = std::move(messageQueue.front());
  messageQueue.pop();
  // Filled before `isRunning` is raised: if a table lookup throws here, the banner stays free for
  // the next message.
  Fill(message);

  m_BackGround->SetActive(true);
  ChagngeAlpha(*m_BackGround, 1);
  isRunning = true;
  SetActive(true);
  tween::Kill(Object());
  tween::MoveAnchored(Object(), {}, kSlideSeconds).OnComplete(this, [this] {
    currentProcess = StartRoutine(DisappearAfterDelay());
  });
}

void NotificationUtility::Fill(const MessageInfo& message) {
  switch (message.MessageType) {
    case MessageType::AlramMsg:
      text2->SetText(message.textMsg);
      break;
    case MessageType::GalleryUnlocked: {
      const bool isAchievement = Table::Gallery().At(message.Id).galleryType == 0;
      thumbnail->SetSprite(FindSprite(isAchievement ? achievementSprite : albumSprite));
      text->SetText(Lang(isAchievement ? Define::ACHIEVEMENT_UNLOCK_TXT : Define::ALBUM_UNLOCK_TXT));
      break;
    }
    case MessageType::StatChanged: {
      const Character& character = Table::Character().At(message.Id);
      thumbnail->SetSprite(DataBaseManager::GetAssetSprite(character.profileImageCode));
      // The sign of the amount picks the colour: -3 is shown in red, while 2 and also 0 are green.
      // No plus sign is added.
      text->SetText(fmt::format("{}  <color={}>{}</color>", Lang(character.notiTextID),
                                message.Amount < 0 ? "red" : "green", message.Amount));
      break;
    }
  }
  // A plain message uses `text2` alone; the other kinds use the thumbnail with `text`. All three
  // are set each time, because the previous notice may have been of the other kind.
  const bool isPlainText = message.MessageType == MessageType::AlramMsg;
  thumbnail->SetActive(!isPlainText);
  text->SetActive(!isPlainText);
  text2->SetActive(isPlainText);
}

Routine NotificationUtility::DisappearAfterDelay() {
  co_await Seconds(delayToDisappear);
  // The handle is emptied first because `Close` stops whatever it holds, which would be this very
  // routine.
  currentProcess = nullptr;
  Close();
}

void NotificationUtility::Close() {
  // Called early, this ends the wait so that it cannot close the banner a second time.
  std::exchange(currentProcess, nullptr).Stop();
  tween::Kill(Object());
  // `isRunning` stays true until the banner is out of the way, so the next message starts only
  // then.
  tween::MoveAnchored(Object(), {0, Object().Size().y}, kSlideSeconds).SetEase(Ease::OutExpo).OnComplete(this, [this] {
    Complete();
  });
}

void NotificationUtility::ChagngeAlpha(Image& img, float alpha) { img.SetAlpha(alpha); }

// Only the banner's contents are hidden. Its own object stays active, so that the late update can
// go on looking at the queue.
void NotificationUtility::Complete() {
  isRunning = false;
  ChagngeAlpha(*m_BackGround, 0);
  m_BackGround->SetActive(false);
  thumbnail->SetActive(false);
  text->SetText("");
  text2->SetText("");
}

}  // namespace qirn::util
