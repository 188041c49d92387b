// One row of the mailbox, which grants its mail's reward.
#pragma once

#include <string>

#include "engine/ui/image.h"
#include "framework/widgets/button.h"
#include "online/cloud/mail_data.h"

class MailContent : public Component {
 public:
  void UpdateUI(const MailData& mail);
  void GetRewardBtnClick();
  // Grants the reward and takes the mail, unless it has been taken or its reward is unknown.
  void GetReward();
  // Takes the mail out of the hub's list and the cloud mailbox, granting nothing.
  void TakeMail() const;
  bool IsTaken() const;
  // True when the mail names an item or a product that the tables lack.
  bool IsRewardUnknown() const;
  // The reward as the popup shows it.
  Sprite RewardPicture() const;
  std::string RewardAmount() const;

  MailData data;

  Ref<Image> itemImage;
  Sprite unknownSprite;  // for a reward without a picture
  Ref<Text> titleText, descText, TimeText, countText;
  Ref<qirn::UIExtension::Button> rewradBtn;

 private:
  void Claim();
};
