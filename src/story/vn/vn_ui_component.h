// The controller of the visual-novel layer. It plays a row's sounds, turns taps into finishing or leaving the row,
// skips ahead, and restores the saved stage. The next row is always the story player's to pick.
#pragma once

#include <string>

#include "data/tables/row_table.h"
#include "engine/os/date_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer.h"
#include "framework/widgets/button.h"
#include "story/vn/vn_component.h"

class VnImageUIComponent;
class VNLogUIComponent;
class VNSelectUIComponent;
class VNTalkBoxUIComponent;

class VNUIComponent : public VNComponent, public PointerHandler {
 public:
  static constexpr float VN_AUTO_DELAY = 0.8f;  // seconds added to every auto-advance wait

  // Rows and taps (vn_ui_component.cpp)
  void Initialize(qirn::ui::ChatUIComponent& sender);
  // Skipping is for those who have reached an ending.
  void CheckEnding();
  void UpdateVNUI(const ChatData& data) override;
  void CheckCommand(Command command, Parameter param, const std::string& value);
  void OnPointerClick(const Pointer& pointer) override;
  // Finishes what is moving or typing; with nothing to finish, leaves the row.
  void OnVnDirect();
  void OnVnAutoBtnClick();
  void OnVnLogBtnClick();
  // Auto-advance is on and the story is not paused.
  bool IsAutoAdvancing() const;
  // The seconds for which auto-advance rests on a finished row.
  static float AutoDelay(const ChatData& row);

  // Chapter load
  void LoadVnSaveData(Action endCallback = {});
  void SetVnLogData(int startId, int endId, Action endCallback = {});

  // Skipping (vn_skip.cpp)
  void OnVnSkipBtnClick();
  // Jumps to the next choice, or to the end of the branch, with the lasting effects of the rows in between.
  void SkipProc();
  // Writes those effects into the save store and the backlog, and gives the row on which the skip stops.
  int CalcSkipData(int startId);
  // Where a skip from the current row stops if no condition turns it; the current row when there is no such place.
  static int FindNextSelectID();
  // Forgets the saved zoom.
  static void SetCurrentSkipData();

  Ref<qirn::ui::ChatUIComponent> chatUIComponent;
  Ref<VNLogUIComponent> vNlogUIComponent;
  Ref<SceneObject> vNlogActiveObj;  // active while the backlog is open
  Ref<VnImageUIComponent> vNImageUIComponent;
  Ref<VNTalkBoxUIComponent> vNTalkBoxUIComponent;
  Ref<VNSelectUIComponent> vNSelectUIComponent;
  Ref<CanvasGroup> hideBtnCanvasGroup;
  Ref<CanvasGroup> logBtnCanvasGroup;
  Ref<Image> hideBtnImage;
  Ref<qirn::UIExtension::Button> skipBtn;
  Ref<qirn::UIExtension::Button> logBtn;
  Ref<SceneObject> autoMark;  // shown while auto-advance is on

  RowRef<ChatData> chatData;  // the last visual-novel row
  DateTime clickTime;         // of the last accepted tap or button press, here or on play and pause

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  static constexpr double kTapInterval = 0.12;

  // Stamps `clickTime`, unless that is less than `interval` seconds ago.
  bool AcceptClick(double interval);
  void GoOn();
};
