// The daily reward: tickets or gems once a server day, doubled for a video or for a player who has removed ads.
#pragma once

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/ui/image.h"
#include "framework/tab_ui_component.h"
#include "framework/widgets/button.h"
#include "online/ads/ad_listeners.h"

class AttendancePanel : public qirn::ui::TabUIComponent, public qirn::plugin::IAdmobRewardedAdCallback {
 public:
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  // Chooses the row, the day and the reward.
  void CheckAttendance();
  void UpdateUI();

  void OnRewardOkBtnClick();
  void OnAdX2BtnClick();
  void GetReward(PriceType type, int count);
  void AttendanceComplete();

  void OnRewardedAdLoadFailed(int) override {}
  void OnRewardedAdShowFailed(int) override {}
  void OnRewardedAdClosed() override {}
  void OnRewardedAdRewarded(bool success, double amount) override;

  RowRef<Attendance> attendance;
  int day = 0;  // of the event, from 0
  PriceType rewardType = PriceType::Ticket;
  int rewardCnt = 0;

  Ref<Text> titleText, descText, resultRewardText;
  Ref<Image> resultImage;
  Ref<qirn::UIExtension::Button> getRewardBtn, adRewardBtn;
  Ref<qirn::UIExtension::Button> calendarBtn;  // shown while an event runs

 protected:
  void OnEnable() override { SetButtonsInteractable(true); }

 private:
  void SetButtonsInteractable(bool value);
  void Claim(int multiplier);

  bool isClaimed = false;  // since the window opened
};
