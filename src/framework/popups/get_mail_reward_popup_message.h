// Shows what the player has just received: one reward large, or several in a grid.
#pragma once

#include "engine/ui/image.h"
#include "framework/popups/popup_message.h"

class MailRewardItem : public Component {
 public:
  void SetData(const Sprite& sprite, const std::string& str);

  Ref<Image> itemImage;
  Ref<Text> cntText;
};

class GetMailRewardPopupMessage : public qirn::UIExtension::PopupMessage {
 public:
  // Rewards beyond the last slot are not shown.
  void SetData(const std::vector<Sprite>& sprites, const std::vector<std::string>& strs);
  void SetData(const Sprite& sprite, const std::string& str);

  std::vector<Ref<MailRewardItem>> mailRewardItems;
  Ref<MailRewardItem> onceMailRewardItem;
  Ref<SceneObject> multiObj;
  Ref<SceneObject> onceObj;

 private:
  void ShowLayout(bool isGrid, size_t rewardCount);
};
