// The story player as the host of its popovers: at most one shows at a time.
#include "core/string_table.h"
#include "core/util.h"
#include "data/save/data_manager.h"
#include "framework/game_ui_component.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/time_select_popover_ui.h"
#include "story/vn/animation_popover_ui_component.h"
#include "story/vn/focused_chat_popover_ui_component.h"
#include "story/vn/image_popover_ui_component.h"
#include "story/vn/monolog_popover_ui_component.h"
#include "story/vn/up_image_popover_ui_component.h"

namespace qirn::ui {
namespace {

using Popover = Ref<PopoverUIComponent>;

// Belongs to the hub rather than to this component, so it is looked up on each use. It can be
// missing, which is why the loops below test for null.
Popover HubPicturePopover() { return GameUIComponent::Ins()->imagePopoverUIComponent; }

// Cells 1 to 9 of a three by three grid, in reading order. Any other number is the first.
Vec2 GridPosition(int cell) {
  // Cell 6 has index 5, so column 2 and row 1, which gives (200, 0). Cell 1 gives (-200, 300) and
  // cell 5 the centre.
  const int index = cell >= 1 && cell <= 9 ? cell - 1 : 0;
  const int column = index % 3, row = index / 3;
  return {200 * static_cast<float>(column - 1), 300 * static_cast<float>(1 - row)};
}

}  // namespace

void ChatUIComponent::InitializePopovers() {
  for (const Popover& popover : std::initializer_list<Popover>{
           focusedChatPopoverUIComponent, animationPopoverUIComponent, HubPicturePopover(), monologPopoverUIComponent,
           upImagePopoverUIComponent, timeSelectPopoverUIComponent}) {
    if (popover) popover->Initialize(*this);
  }
}

// Null closes all that are listed. The kept popover is not touched, so one that is already open
// goes straight to its next Activate without being closed in between. The up-image popover is not
// in this list.
void ChatUIComponent::ClosePopoversBut(Popover kept) {
  for (const Popover& popover : std::initializer_list<Popover>{
           focusedChatPopoverUIComponent, animationPopoverUIComponent, HubPicturePopover(), monologPopoverUIComponent,
           timeSelectPopoverUIComponent, monologMiniPopoverUIComponent}) {
    if (popover && popover != kept) popover->Inactivate();
  }
}

// Leaves m_popoverUI as it is, so taps are still handled for the state that was set last.
void ChatUIComponent::HideMonologAndPicture() {
  if (const Popover picture = HubPicturePopover()) picture->Inactivate();
  monologPopoverUIComponent->Inactivate();
}

void ChatUIComponent::SetPopoverUIComponent(ePopoverUI tap, int dataIndex, bool snapToBottom, bool scrollLock) {
  // Stored first, because LockScroll at the end decides by the new state.
  m_popoverUI = tap;
  // Read before any popover closes or opens, so that it tells how the list stood when the call
  // came.
  const bool atBottom = IsAtBottom();
  const auto only = [this](Popover popover) {
    ClosePopoversBut(popover);
    return popover;
  };
  switch (tap) {
    case ePopoverUI::NONE:
    case ePopoverUI::BLANK:
    case ePopoverUI::CHAT_CELL:
      ClosePopoversBut(nullptr);
      break;
    // Choices leave the popovers alone, so whatever is open stays open behind them.
    case ePopoverUI::SELECT:
      break;
    case ePopoverUI::focusedChatPopoverUIComponent:
      only(focusedChatPopoverUIComponent)->Activate(dataIndex, atBottom);
      break;
    case ePopoverUI::animationPopoverUIComponent:
    case ePopoverUI::VN_animationPopoverUIComponent:
      only(animationPopoverUIComponent)->Activate(dataIndex, atBottom);
      break;
    case ePopoverUI::imagePopoverUIComponent:
    case ePopoverUI::VN_imagePopoverUIComponent:
      // Unlike the focused chat and the animation, the picture is given the caller's snapToBottom
      // and not whether the list is at its end.
      only(HubPicturePopover())->Activate(dataIndex, snapToBottom);
      break;
    case ePopoverUI::monologPopoverUIComponent:
    case ePopoverUI::VN_monologPopoverUIComponent:
      only(monologPopoverUIComponent)->Activate(dataIndex);
      break;
    case ePopoverUI::TIME_SELECT:
      only(timeSelectPopoverUIComponent)->Activate(dataIndex);
      break;
    case ePopoverUI::VN_monologPopoverUIComponent2:
      ClosePopoversBut(monologMiniPopoverUIComponent);
      ActivateMiniMonolog(dataIndex);
      break;
  }
  // Without scrollLock the scroll view keeps the state it had, locked or not.
  if (scrollLock) LockScroll();
}

// The row's first value is "cell" or "cell,bubble".
void ChatUIComponent::ActivateMiniMonolog(int dataIndex) {
  const std::vector<int> numbers = Util::StringSplit2Int(GetChatData(dataIndex)->value1);
  // "5,2" shows bubble 2 in cell 5, and "5" shows bubble 0 there. Any other count of numbers falls
  // back to cell 1 and bubble 0.
  const int cell = numbers.size() == 1 || numbers.size() == 2 ? numbers[0] : 1;
  monologMiniPopoverUIComponent->Activate(dataIndex, GridPosition(cell), numbers.size() == 2 ? numbers[1] : 0);
}

// Works both ways: it also frees the list again once none of these three states is set and no fade
// is running. The visual-novel states do not lock it.
void ChatUIComponent::LockScroll() {
  const bool isCovered = m_popoverUI == ePopoverUI::animationPopoverUIComponent ||
                         m_popoverUI == ePopoverUI::imagePopoverUIComponent ||
                         m_popoverUI == ePopoverUI::monologPopoverUIComponent;
  m_scrollRect->SetEnabled(!isCovered && !isFading);
}

bool ChatUIComponent::IsNotAllowOverUI() const {
  // The last test catches an animation that m_popoverUI does not show, such as one opened in the
  // visual-novel state or left open by SELECT.
  return m_popoverUI == ePopoverUI::animationPopoverUIComponent ||
         (chatType == ChatType::Chat && m_popoverUI == ePopoverUI::BLANK) || animationPopoverUIComponent->IsActive();
}

}  // namespace qirn::ui
