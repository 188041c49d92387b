// The chat list: a cell for each history entry, and the layout that keeps the picture still while messages come in.
//
// Whatever disappears from the end of the list, or needs room there, becomes extra bottom padding. Each new message
// then uses up its own height of that, so nothing above it moves until the padding is back to normal.
#include <algorithm>
#include <cmath>

#include "core/app_main.h"
#include "core/prefab_manager.h"
#include "core/string_table.h"
#include "data/save/data_manager.h"
#include "engine/os/time.h"
#include "engine/ui/canvas_group.h"
#include "story/chat/chat_cell_view.h"
#include "story/chat/chat_ui_component.h"

namespace qirn::ui {
namespace {

constexpr float kGlideRate = 16;     // of exponential decay, per second
constexpr float kSlowestGlide = 90;  // units per second, so that it really ends

// None for an entry that has no cell.
Template TemplateOf(const SavedChatData& entry) {
  using enum eChatCellViewPrefab;
  const RowRef<ChatData> row = GetChatData(entry.id);
  if (!row || IsVnNode(row->type)) return {};
  const PrefabManager& cells = *PrefabManager::Ins();
  const int side = row->position == 1 || row->position == 2 ? row->position : 0;
  if (entry.isName) {
    return row->type == NodeType::Monolog ? cells.GetChatCellView(ChatCell_Blank)
                                          : cells.GetChatCellView(ChatCell_Thumbnail_Center, side);
  }
  switch (row->type) {
    case NodeType::NormalDialog:
    case NodeType::NormalDialog_Focused:
      return cells.GetChatCellView(ChatCell_NormalDialog_Center, side);
    case NodeType::Image:
    case NodeType::Image_ForcePopup:
    case NodeType::AchievementImg:
      return cells.GetChatCellView(ChatCell_Image_Center, side);
    case NodeType::Artifact:
      return cells.GetChatCellView(ChatCell_Artifact_Center, side);
    case NodeType::Select:
      return cells.GetChatCellView(ChatCell_Select);
    case NodeType::SystemMessage:
      return cells.GetChatCellView(ChatCell_SystemMessage_1);
    case NodeType::SystemMessage2:
      return cells.GetChatCellView(ChatCell_SystemMessage_2);
    case NodeType::Space:
      return cells.GetChatCellView(ChatCell_Space);
    default:
      return cells.GetChatCellView(ChatCell_Blank);
  }
}

}  // namespace

void ChatUIComponent::InitializeList() {
  if (!scroller) scroller = Object().Get<RecyclingList>();
  scroller->source = this;
  scroller->onCellVisibilityChanged.Remove(this);
  scroller->onCellVisibilityChanged.Add(this, &ChatUIComponent::OnCellViewVisibilityChanged);
  m_scrollRect->onScrolled.Remove(this);
  m_scrollRect->onScrolled.Add(this, [this](Vec2 /*position*/) { OnscrollerScrolled(); });
  scroller->topPadding = m_defaultScrollerTopPadding;
  scroller->bottomPadding = _defaultScrollerBottomPadding;
  ResizeScrollRect(true);
}

int ChatUIComponent::GetNumberOfCells(RecyclingList& /*list*/) { return static_cast<int>(m_SaveChatDataList().size()); }

float ChatUIComponent::GetCellViewSize(RecyclingList& /*list*/, int dataIndex) {
  return m_SaveChatDataList().at(dataIndex).height;
}

Ref<RecyclingCell> ChatUIComponent::GetCellView(RecyclingList& list, int dataIndex, int /*cellIndex*/) {
  SavedChatData& entry = m_SaveChatDataList().at(dataIndex);
  const Template recipe = TemplateOf(entry);
  const Ref<ChatCellView> cell = recipe ? list.TakeCell(recipe).As<ChatCellView>() : nullptr;
  if (!cell) return nullptr;
  const float savedHeight = entry.height;
  FillCell(*cell, entry.id, entry.height);
  if (entry.height != savedHeight) firstResizedEntry = std::min(firstResizedEntry, dataIndex);
  return cell;
}

void ChatUIComponent::FillCell(ChatCellView& cell, int rowId, float& height) {
  if (!cell.component) cell.Initialize(*this);
  AppMain::Ins()->FontManager().ChangeFont(cell.Object());
  cell.SetData(rowId, height);
}

void ChatUIComponent::OnCellViewVisibilityChanged(RecyclingCell& cell) {
  if (auto* chatCell = dynamic_cast<ChatCellView*>(&cell)) chatCell->OnVisibilityChanged();
}

void ChatUIComponent::AddSaveChatDataList(SavedChatData entry) {
  if (const Template recipe = TemplateOf(entry)) {
    Ref<ChatCellView>& cell = measuringCells[recipe.Name()];
    if (!cell) cell = recipe.Instantiate<ChatCellView>(*measuringParent);
    FillCell(*cell, entry.id, entry.height);
  }
  m_SaveChatDataList().push_back(entry);
  firstChangedEntry = std::min(firstChangedEntry, ChatDataLastIndex());
}

void ChatUIComponent::RemoveChoiceEntry(int rowId) {
  ChatHistory& history = m_SaveChatDataList();
  if (history.empty() || history.back().id != rowId) return;
  const float freed = history.back().height + scroller->spacing;
  scroller->bottomPadding = std::ceil(std::min(scroller->bottomPadding + freed, scroller->Object().Size().y));
  history.pop_back();
  ReloadList(true);
}

float ChatUIComponent::LastMessageHeight(float spacing) {
  const ChatHistory& history = m_SaveChatDataList();
  if (history.empty()) return 0;
  const bool isNamed = history.size() >= 2 && history[history.size() - 2].isName;
  return history.back().height + spacing + (isNamed ? history[history.size() - 2].height + spacing : 0);
}

void ChatUIComponent::ShrinkBottomPadding() {
  const float left = scroller->bottomPadding - LastMessageHeight(scroller->spacing);
  scroller->bottomPadding = std::ceil(std::max(left, _defaultScrollerBottomPadding));
}

void ChatUIComponent::ResizeScrollRect(bool snapToBottom) {
  firstChangedEntry = 0;
  ShowNewEntries(snapToBottom);
}

void ChatUIComponent::ShowNewEntries(bool snapToBottom) {
  ShrinkBottomPadding();
  ReloadList(snapToBottom);
}

void ChatUIComponent::SnapToTop(bool lastCell) {
  const RowRef<ChatData> row = GetChatData(DataManager::Ins()->Id());
  const bool keepsLast = lastCell && row && row->type != NodeType::Blank;
  scroller->bottomPadding = std::ceil(scroller->Object().Size().y - (keepsLast ? LastMessageHeight() : 0));
  ReloadList(true);
}

void ChatUIComponent::ReloadList(bool snapToBottom) {
  scroller->ReloadAt(scroller->ScrollPosition(), std::exchange(firstChangedEntry, kNoEntry));
  followsEnd = snapToBottom;
  // From further away than a screen there is nothing for the eye to follow.
  if (followsEnd && scroller->ScrollSize() - scroller->ScrollPosition() > scroller->Object().Size().y) {
    scroller->SetScrollPosition(scroller->ScrollSize());
  }
  CorrectSavedHeights();
}

// Heights that were saved in another language or font are put right as their cells come into view. A restored chat is
// read from its end upwards, so it is the distance from the end that stays.
void ChatUIComponent::CorrectSavedHeights() {
  while (firstResizedEntry != kNoEntry) {
    const float fromEnd = scroller->ScrollSize() - scroller->ScrollPosition();
    scroller->ReloadAt(scroller->ScrollPosition(), std::exchange(firstResizedEntry, kNoEntry));
    scroller->SetScrollPosition(scroller->ScrollSize() - fromEnd);
  }
}

void ChatUIComponent::UpdateList() {
  CorrectSavedHeights();
  const float left = scroller->ScrollSize() - scroller->ScrollPosition();
  const bool isGliding = followsEnd && left > 0.01f && !m_scrollRect->IsDragging();
  // An option that is still sliding in must not catch a tap that was meant to hurry the last message.
  cellsGroup->takesInput = !isGliding;
  if (!isGliding) return;
  const float step =
      std::max(left * (1 - std::exp(-kGlideRate * Time::RealDelta())), kSlowestGlide * Time::RealDelta());
  scroller->SetScrollPosition(scroller->ScrollPosition() + step);
}

void ChatUIComponent::CellClear() {
  scroller->Clear();
  firstChangedEntry = 0;
}

bool ChatUIComponent::IsScrolled() const {
  return !followsEnd && scroller->ScrollSize() - scroller->ScrollPosition() > SCROLLED_THRESHOLD;
}

bool ChatUIComponent::IsAtBottom() { return followsEnd || scroller->LastVisibleIndex() == ChatDataLastIndex(); }

}  // namespace qirn::ui
