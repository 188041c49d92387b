// The toast banner: it slides down from the top of the screen, shows one queued message, and slides away again.
#pragma once

#include <queue>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qirn::util {

class NotificationUtility : public Component {
 public:
  enum class MessageType : int { StatChanged = 0, GalleryUnlocked = 1, AlramMsg = 2 };

  struct MessageInfo {
    NotificationUtility::MessageType MessageType;
    int Id = 0;  // a Character or Gallery row
    int Amount = 0;
    std::string textMsg;
  };

  // Throws when the scene has no banner.
  static Ref<NotificationUtility> Ins();

  void Initialize();
  // A change of the stat of character `id`.
  void Append(int id, int amount);
  void Append(const std::string& msg);
  void Append(MessageType messageType);
  void AppendGallery(int id);
  void ShowNotification();
  void Close();
  // From the start of a slide in to the end of its slide out.
  bool IsRunning() const { return isRunning; }

  float delayToDisappear = 2;
  Ref<Image> m_BackGround;
  Ref<Text> text;   // stat and gallery messages
  Ref<Text> text2;  // text messages
  Ref<Image> thumbnail;
  std::string achievementSprite;  // sprite names, since the banner is built before the atlases are loaded
  std::string albumSprite;

 protected:
  void OnLateUpdate() override;

 private:
  void Fill(const MessageInfo& message);
  Routine DisappearAfterDelay();
  void Complete();
  static void ChagngeAlpha(Image& img, float alpha);

  RoutineHandle currentProcess;
  std::queue<MessageInfo> messageQueue;
  bool isRunning = false;
};

}  // namespace qirn::util
