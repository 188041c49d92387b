/*
 * Picks the day's reward, pays it and closes the window. CheckAttendance sets the row, the day and
 * the reward. Either button locks both, checks the network and leads to Claim, with a factor of 1
 * or, by way of rewards::WatchVideo, 2. Claim changes the balance, marks the day as taken and
 * sends it to the cloud.
 */
#include "screens/mail/attendance_panel.h"

#include "core/app_main.h"
#include "core/saturating.h"
#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/save/data_manager.h"
#include "data/tables/data_base_manager.h"
#include "engine/storage/save_file.h"
#include "framework/game_ui_component.h"
#include "online/cloud/firebase_manager.h"
#include "screens/mail/attendance_event.h"
#include "screens/shop/rewards.h"

namespace {

constexpr int kEverydayRow = 0;
constexpr int kTicketPicture = 2, kGemPicture = 5;  // SourceList ids
constexpr float kDoubleButtonX = 150;               // beside the plain button

}  // namespace

void AttendancePanel::Initialize() {
  qirn::ui::GameUIComponent::Ins()->attendancePanel = this;
  TabUIComponent::Initialize();
  CheckAttendance();
}

void AttendancePanel::CheckAttendance() {
  const AttendanceEvent event = AttendanceEvent::At(TimeManager::Ins()->ServerTime());
  // Between events `row` is empty and `day` is 0, so the everyday row pays its first reward. That
  // row has to exist, as it is dereferenced below.
  attendance = event.row ? event.row : Table::Attendance().Find(kEverydayRow);
  day = event.day;
  rewardType = DataBaseManager::GetAttendanceRewardType(*attendance, day);
  rewardCnt = DataBaseManager::GetAttendanceRewardCnt(*attendance, day);
  if (rewardType == PriceType::Ticket || rewardType == PriceType::Gem)
    resultImage->SetSprite(
        DataBaseManager::GetAssetSprite(rewardType == PriceType::Ticket ? kTicketPicture : kGemPicture));
  resultRewardText->SetText(rewards::Times(rewardCnt));
  calendarBtn->SetActive(bool(event.row));
  UpdateUI();
}

void AttendancePanel::UpdateUI() {
  // GetAdState is true once ads are removed. The plain button is then hidden, and the double one
  // moves from x 150 to the middle.
  const bool hasAds = !DataManager::Ins()->GetAdState();
  titleText->SetText(Lang(texts::kAttendanceTitle));
  descText->SetText(Lang(texts::kAttendanceDescription));
  getRewardBtn->text->SetText(BaseDBLang(Define::BTN_OK));
  getRewardBtn->SetActive(hasAds);
  adRewardBtn->text->SetText(Lang(hasAds ? texts::kWatchAdForDouble : texts::kClaimDouble));
  adRewardBtn->Object().SetLocalPosition({hasAds ? kDoubleButtonX : 0, adRewardBtn->Object().LocalPosition().y});
}

void AttendancePanel::OnComponentAppears() {
  // Without this reset, Claim would return at once from the second opening on.
  isClaimed = false;
  OpenAnimated();
  UpdateUI();
}

void AttendancePanel::OnComponentDisappears() { CloseAnimated(); }

void AttendancePanel::SetButtonsInteractable(bool value) {
  getRewardBtn->SetInteractable(value);
  adRewardBtn->SetInteractable(value);
}

// Both buttons lock before the network is asked, so that a second tap can't start another claim. A
// failed check unlocks them; after a claim, OnEnable does so when the window is next enabled.
void AttendancePanel::OnRewardOkBtnClick() {
  SetButtonsInteractable(false);
  AppMain::Ins()->CheckNetwork(Tie(this, &AttendancePanel::Claim, 1),
                               Tie(this, &AttendancePanel::SetButtonsInteractable, true));
}

void AttendancePanel::OnAdX2BtnClick() {
  SetButtonsInteractable(false);
  const Action reward = Tie(this, &AttendancePanel::OnRewardedAdRewarded, true, 0.0);
  const Action noReward = Tie(this, &AttendancePanel::SetButtonsInteractable, true);
  // The lambda holds copies of both actions, because the answer may come after this method has
  // returned. `noReward` serves for a failed check as well as for a video without a reward.
  AppMain::Ins()->CheckNetwork([=] { rewards::WatchVideo(reward, noReward); }, noReward);
}

void AttendancePanel::OnRewardedAdRewarded(bool /*success*/, double /*amount*/) { Claim(2); }

void AttendancePanel::Claim(int multiplier) {
  // Sets the flag and tests its old value in one step, so a repeated callback pays nothing.
  if (std::exchange(isClaimed, true)) return;
  // The reward and the day it was taken go to the cloud together, and count only if no other device of the account
  // took that day's reward first.
  const FirebaseManager::DailyReward reward(TimeManager::Ins()->ServerTime());
  // Both locals live to the end of the method and so span the payment and the marking of the day.
  // They end in reverse order, the batch before the DailyReward.
  const SaveBatch batch;
  // A reward of 3 becomes 6 for the double; a product too large for an int stops at its limit
  // instead of overflowing.
  GetReward(rewardType, SaturatingMultiply(rewardCnt, multiplier));
  AttendanceComplete();
  OnComponentDisappears();
}

void AttendancePanel::GetReward(PriceType type, int count) { rewards::ChangeBalance(type, count, true); }

// Sets the time, the flag and the count before saving, so that the save and the cloud get them
// together.
void AttendancePanel::AttendanceComplete() {
  DataManager& save = *DataManager::Ins();
  save.lastAttendanceTime = TimeManager::Ins()->ServerTime();
  save.isCanAttendance = false;
  ++save.userData.attendanceCnt;
  save.SaveGameDataToAutoSavedGameData();
  UpdateUI();
  FirebaseManager::Ins()->SaveAttendance();
}
