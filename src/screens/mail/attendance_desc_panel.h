// The calendar of the running attendance event: seven days with their rewards, ticked off up to today.
#pragma once

#include <vector>

#include "data/tables/row_table.h"
#include "data/tables/rows.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/tab_ui_component.h"

// Days count from 0.
class AttendanceItem : public Component {
 public:
  void SetData(int dayIndex, int today, PriceType type, int reward);
  void SetComplete(bool flag);
  void UpdateUI(int today) { SetComplete(today >= id); }

  int id = 0;
  PriceType rewardType = PriceType::Ticket;
  int rewardCnt = 0;

  Ref<Image> itemImage, completeImage;
  Ref<Text> cntText, dayText;
  Ref<CanvasGroup> canvasGroup;
};

class AttendanceDescPanel : public qirn::ui::TabUIComponent {
 public:
  static constexpr int attendanceItemCnt = 7;

  // Chooses the event and the day.
  void Initialize() override;
  void OnComponentAppears() override;
  void OnComponentDisappears() override;
  void UpdateUI();
  void Close() { OnEscClick(); }

  RowRef<Attendance> attendance;  // none between events
  int day = 0;
  std::vector<Ref<AttendanceItem>> attendanceItems;

  Template attendanceItemPrefab;
  Ref<SceneObject> attendanceTr;
  Ref<Text> titleText;
  Ref<SceneObject> noEventObj;
};
