// The backlog: the lines of the chapter so far, oldest first. The story rests while it is open.
#pragma once

#include <unordered_set>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer.h"
#include "engine/ui/recycling_list.h"
#include "story/vn/vn_component.h"

namespace qirn::UIExtension::ChatUIComponentExtension {
class LogThumbnailCell;
}

class VNLogUIComponent : public VNComponent, public RecyclingListSource, public PointerHandler {
 public:
  void Initialize();
  // Keeps a row that has a line and is of a kind that is logged, once.
  void AddLog(const ChatData& data);
  void UpdateVNUI(const ChatData& data) override { AddLog(data); }

  void OnComponentAppears();
  void OnComponentDisappears();
  // True when the key closed the backlog.
  bool OnEscClick();
  void OnPointerClick(const Pointer& pointer) override;
  // Reloads the list, scrolled to its end.
  void ResizeScrollRect();

  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellViewSize(RecyclingList& list, int dataIndex) override;
  Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;

  Ref<qirn::ui::ChatUIComponent> chatUI;  // owns the entries
  Ref<CanvasGroup> canvasGroup;
  Ref<RecyclingList> scroller;
  Ref<qirn::UIExtension::ChatUIComponentExtension::LogThumbnailCell> logThumbnailCell;  // hidden; measures entries

  bool isCloseFading = false;

 protected:
  void OnEnable() override { ResizeScrollRect(); }

 private:
  std::unordered_set<int> logDic;
  bool wasRunning = false;  // the story ran when the backlog opened
};
