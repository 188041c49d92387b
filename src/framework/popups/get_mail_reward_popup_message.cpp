/*
 * Fills the reward popup in one of two layouts, a grid for a list or a single large card, and
 * shows one while hiding the other.
 */
#include "framework/popups/get_mail_reward_popup_message.h"

#include "core/define.h"
#include "core/string_table.h"
#include "core/text_ids.h"

void MailRewardItem::SetData(const Sprite& sprite, const std::string& str) {
  SetActive(true);
  itemImage->SetSprite(sprite);
  cntText->SetText(str);
}

void GetMailRewardPopupMessage::SetData(const std::vector<Sprite>& sprites, const std::vector<std::string>& strs) {
  ShowLayout(true, sprites.size());
  // Runs over the slots, not the rewards, to clear what an earlier use left: with 3 rewards, slots
  // 3 and up are hidden.
  for (size_t i = 0; i < mailRewardItems.size(); ++i) {
    if (i < sprites.size()) {
      mailRewardItems[i]->SetData(sprites[i], i < strs.size() ? strs[i] : "");
    } else {
      mailRewardItems[i]->SetActive(false);
    }
  }
}

void GetMailRewardPopupMessage::SetData(const Sprite& sprite, const std::string& str) {
  ShowLayout(false, 1);
  onceMailRewardItem->SetData(sprite, str);
}

void GetMailRewardPopupMessage::ShowLayout(bool isGrid, size_t rewardCount) {
  multiObj->SetActive(isGrid);
  onceObj->SetActive(!isGrid);
  // The wording follows the count, not the layout.
  SetupElement(Lang(rewardCount == 1 ? texts::kRewardReceived : texts::kRewardsReceived), BaseDBLang(Define::BTN_OK),
               ThenClose());
}
