/*
 * Fills the calendar of the running event. Each opening runs Initialize, which picks the event and
 * day by server time, and then UpdateUI, which sends the old entries back to the pool and spawns
 * new ones.
 */
#include "screens/mail/attendance_desc_panel.h"

#include "core/string_table.h"
#include "core/text_ids.h"
#include "core/time_manager.h"
#include "data/tables/data_base_manager.h"
#include "screens/mail/attendance_event.h"

void AttendanceItem::SetData(int dayIndex, int today, PriceType type, int reward) {
  id = dayIndex;
  rewardType = type;
  rewardCnt = reward;
  if (type == PriceType::Gem || type == PriceType::Ticket)
    itemImage->SetSprite(DataBaseManager::GetPriceTypeSprite(type));
  dayText->SetText(fmt::format("Day {}", dayIndex + 1));
  cntText->SetText(std::to_string(reward));
  // Comes after `id` is set, since the tick compares against it: with today at 2, days 0 to 2 are
  // ticked and days 3 to 6 are dimmed. The tick follows the date, not the claims.
  UpdateUI(today);
}

void AttendanceItem::SetComplete(bool flag) {
  completeImage->SetActive(flag);
  canvasGroup->SetAlpha(flag ? 1 : 0.5f);
}

void AttendanceDescPanel::Initialize() {
  TabUIComponent::Initialize();
  const AttendanceEvent event = AttendanceEvent::At(TimeManager::Ins()->ServerTime());
  attendance = event.row;
  day = event.day;
  UpdateUI();
}

void AttendanceDescPanel::UpdateUI() {
  // The exchange empties the list before the entries are recycled, so it holds no stale ones when
  // the method returns early without an event.
  for (const Ref<AttendanceItem>& entry : std::exchange(attendanceItems, {})) Pool::Recycle(entry->Object());
  noEventObj->SetActive(!attendance);
  titleText->SetText(Lang(attendance ? attendance->title : texts::kAttendanceTitle));
  if (!attendance) return;
  for (int index = 0; index < attendanceItemCnt; ++index) {
    const Ref<AttendanceItem> entry = Pool::Spawn<AttendanceItem>(attendanceItemPrefab, *attendanceTr);
    entry->SetData(index, day, DataBaseManager::GetAttendanceRewardType(*attendance, index),
                   DataBaseManager::GetAttendanceRewardCnt(*attendance, index));
    attendanceItems.push_back(entry);
  }
}

void AttendanceDescPanel::OnComponentAppears() {
  Initialize();
  OpenAnimated();
}

void AttendanceDescPanel::OnComponentDisappears() { CloseAnimated(); }
