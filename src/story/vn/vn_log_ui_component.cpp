#include "story/vn/vn_log_ui_component.h"

#include "core/app_main.h"
#include "core/prefab_manager.h"
#include "core/string_table.h"
#include "data/tables/data_base_manager.h"
#include "framework/game_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/log_cell.h"

using qirn::ui::GameUIComponent;
using qirn::UIExtension::ChatUIComponentExtension::LogThumbnailCell;

namespace {

constexpr float kTopPadding = 130, kBottomPadding = 100;

}  // namespace

void VNLogUIComponent::Initialize() {
  scroller->source = this;
  scroller->topPadding = kTopPadding;
  scroller->bottomPadding = kBottomPadding;
  logDic.clear();
}

void VNLogUIComponent::AddLog(const ChatData& data) {
  if (!DataBaseManager::IsVnAddLogType(data.type) || !Table::ChatLanguage().Contains(data.num)) return;
  if (ChatLang(data.num).empty() || !logDic.insert(data.num).second) return;
  chatUI->AddVnLogDataList({.id = data.num, .height = logThumbnailCell->GetHeight(data.num)});
}

void VNLogUIComponent::OnComponentAppears() {
  isCloseFading = false;
  if (!IsActive()) wasRunning = chatUI->m_isRunningOn;
  GameUIComponent::Ins()->OnFocusChanged(false);
  AppMain::Ins()->CanvasGroupFadeTest(*canvasGroup, true);
}

void VNLogUIComponent::OnComponentDisappears() {
  if (std::exchange(isCloseFading, true)) return;
  AppMain::Ins()->CanvasGroupFadeTest(*canvasGroup, false, Tie(this, [this] {
    isCloseFading = false;
    SetActive(false);
    // A prompt or window opened while the backlog faded out holds the story now, and lets it go when it closes.
    GameUIComponent& hub = *GameUIComponent::Ins();
    if (hub.IsStoryHeld()) return;
    // The story runs again as it did before, so that the next tap on the stage goes on as usual. A leave that was held
    // back meanwhile waits for that tap.
    if (wasRunning && !chatUI->_continuousChatDataProcessRequired) chatUI->m_isRunningOn = true;
    hub.OnFocusChanged(true);
  }));
}

bool VNLogUIComponent::OnEscClick() {
  if (!IsActive() || isCloseFading) return false;
  OnComponentDisappears();
  return true;
}

void VNLogUIComponent::OnPointerClick(const Pointer& /*pointer*/) {
  if (chatUI->hideVnUiId == kInterfaceHidden) chatUI->OnHideBtnClick2();
}

void VNLogUIComponent::ResizeScrollRect() { scroller->Reload(1); }

int VNLogUIComponent::GetNumberOfCells(RecyclingList& /*list*/) {
  return static_cast<int>(chatUI->m_VnLogDataList.size());
}

float VNLogUIComponent::GetCellViewSize(RecyclingList& /*list*/, int dataIndex) {
  return chatUI->m_VnLogDataList.at(dataIndex).height;
}

Ref<RecyclingCell> VNLogUIComponent::GetCellView(RecyclingList& list, int dataIndex, int /*cellIndex*/) {
  if (dataIndex >= GetNumberOfCells(list)) return nullptr;
  const Ref<RecyclingCell> cell =
      list.TakeCell(PrefabManager::Ins()->GetLogCellView(eVnCellViewPrefab::VN_LogThumbnail_Center));
  AppMain::Ins()->FontManager().ChangeFont(cell->Object());
  cell.As<LogThumbnailCell>()->SetData(chatUI->m_VnLogDataList.at(dataIndex).id);
  return cell;
}
