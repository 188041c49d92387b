// The story player. It walks the loaded chapter one row at a time: it shows the current row as a chat message, in a
// popover or on the visual-novel stage, then leaves it by running its commands and moving to the next.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/save_types.h"
#include "data/tables/chat_data.h"
#include "data/tables/row_table.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/pointer.h"
#include "engine/ui/recycling_list.h"
#include "framework/tab_ui_component.h"
#include "story/chat/option_price.h"

inline namespace engine {
class Image;
class Text;
}  // namespace engine

class RecommendPackagePanel;
class TimeSelectPopoverUI;
class VNComponent;
class VNUIComponent;

namespace qirn::UIExtension {
class Button;
namespace ChatUIComponentExtension {
class ChatCellView;
}
}  // namespace qirn::UIExtension

enum class ChatType : int { Chat = 0, VN = 1 };

enum class ePopoverUI : int {
  NONE = 0,
  BLANK = 1,   // a row without a cell of its own
  SELECT = 2,  // leaves the popovers as they are
  CHAT_CELL = 3,
  focusedChatPopoverUIComponent = 4,
  animationPopoverUIComponent = 5,
  imagePopoverUIComponent = 6,
  monologPopoverUIComponent = 7,
  TIME_SELECT = 8,
  VN_monologPopoverUIComponent = 9,
  VN_animationPopoverUIComponent = 10,
  VN_monologPopoverUIComponent2 = 11,  // the small bubble
  VN_imagePopoverUIComponent = 12,
};

namespace qirn::ui {

class AnimationPopoverUIComponent;
class FocusedChatPopoverUIComponent;
class MonologMiniPopoverUIComponent;
class MonologPopoverUIComponent;
class PopoverUIComponent;
class UpImagePopoverUIComponent;

class ChatUIComponent : public TabUIComponent, public RecyclingListSource, public PointerHandler {
 public:
  // What one command code of the script does. As it stands it holds and does nothing.
  class ICommand {
   public:
    virtual ~ICommand() = default;
    virtual bool Condition(Parameter param, const std::string& value) const;
    virtual Routine Process(Ref<ChatUIComponent> context, Parameter parameter, std::string value) const;
    // A command whose effect takes no time applies it here and gives true, so that the leave can save the effect in
    // one batch with its own progress; any other gives false and is run with `Process`.
    virtual bool ApplyAtOnce(ChatUIComponent& context, Parameter parameter, const std::string& value) const;
  };

  // Seconds.
  static constexpr float minimumTimeToSkip = 0.5f;
  static constexpr float DOUBLE_CLICK_DELTA = 0.3f;
  static constexpr float clickInterval = 0.12f;
  static constexpr float hideAnimDuration = 0.5f;
  // Further than this from its end, the list counts as scrolled away.
  static constexpr float SCROLLED_THRESHOLD = 25;

  ChatUIComponent();

  // Set-up (chat_ui_component.cpp)
  void Initialize() override;
  // An empty name changes nothing.
  void SetBackGroundImg(const std::string& imgFileName);
  // The history of the story that is playing, main or side.
  ChatHistory& m_SaveChatDataList();
  void AddVnLogDataList(const SavedChatData& data) { m_VnLogDataList.push_back(data); }
  // Raised with each visual-novel row, before the player's own handling of it.
  static Event<const ChatData&>& OnUpdateVNUI();

  // Showing a row (chat_row_display.cpp)
  // Shows the current row, in place of any row that is still waiting to show or to be left.
  void ProcessChatdataProc(bool skipDelay);
  // Also hands a visual-novel row to `OnUpdateVNUI`.
  ChatType GetChatType(const ChatData& chatData);
  bool CheckNameCellIsRequired(int index);

  // Leaving a row (chat_row_leave.cpp). Both requests are ignored while `IsLeaving`.
  // While paused, the leave is held back until the player resumes.
  void ContinueToNextIdProc();
  // Takes an option of the current row.
  void ContinueToNextIdProc(int selectIndex);
  bool IsLeaving() const { return isStartingLeave || chatProcessCor; }
  // A slot that is no condition holds.
  bool ConditionHolds(const CommandSlot& slot) const;

  // Choices (chat_countdown.cpp)
  static CostKind GetBtnType(Parameter paramID) { return CostKindOf(paramID); }
  // When the time runs out, the row's last option is taken for free.
  void StartTimerCor(const ChatData& chatData, Image& image, float time);
  void StartTimerCor(const ChatData& chatData, Text& timerText, float time);
  void StopTimerCor();

  // Controls and display modes (chat_controls.cpp)
  // Resumes, unless the chat is scrolled away from its end.
  void OnComponentAppears() override;
  // Pauses.
  void OnComponentDisappears() override { m_isRunningOn = false; }
  // Resumes, and carries out a leave that was held back.
  void SetOnRunning();
  bool IsRunningOn() const { return m_isRunningOn; }
  void Play_Pause_Toggle(bool setPlay);
  void OnPauseBtnClick();
  void OnPlayBtnClick();
  void SetPlayPauseBtn(bool onPlayBtn);
  void SetPlayPauseBtnEnable(bool flag);
  void OnPointerClick(const Pointer& pointer) override;
  // Steps the visual-novel interface through shown, without its bars, and hidden.
  void OnHideBtnClick2();
  void SetChatType(ChatType type);
  void UpdateActiveTypeUI();

  // The list (chat_list.cpp)
  int GetNumberOfCells(RecyclingList& list) override;
  float GetCellViewSize(RecyclingList& list, int dataIndex) override;
  Ref<RecyclingCell> GetCellView(RecyclingList& list, int dataIndex, int cellIndex) override;
  // Appends an entry and measures it.
  void AddSaveChatDataList(SavedChatData entry);
  // Lays the whole history out again. The last message uses up its height of any extra bottom padding.
  void ResizeScrollRect(bool snapToBottom);
  void ResizeSCrollRect_T() { ResizeScrollRect(true); }
  // Lays out what `AddSaveChatDataList` has added since, at a cost that does not grow with the history.
  void ShowNewEntries(bool snapToBottom);
  void SnapToTop(bool lastCell);
  // The last entry with the speaker's name before it, if it has one, each with `spacing` added.
  float LastMessageHeight(float spacing = 0);
  void CellClear();
  bool IsScrolled() const;
  Ref<RecyclingList> GetScroller() const { return scroller; }
  int ChatDataLastIndex() { return static_cast<int>(m_SaveChatDataList().size()) - 1; }

  // Popovers (chat_popovers.cpp)
  void SetPopoverUIComponent(ePopoverUI tap, int dataIndex, bool snapToBottom = true, bool scrollLock = true);
  void LockScroll();
  // The title bar's buttons do nothing while this holds.
  bool IsNotAllowOverUI() const;

  // The template
  Ref<SceneObject> parentObject;
  Ref<Image> backgroundImage;
  std::vector<Ref<SceneObject>> typeUIObjs;  // by ChatType
  Ref<ScrollView> m_scrollRect;
  Ref<RecyclingList> scroller;
  Ref<CanvasGroup> cellsGroup;
  Ref<SceneObject> measuringParent;  // inactive; holds one cell of each kind, to measure new entries with
  float m_defaultScrollerTopPadding = 0;
  float _defaultScrollerBottomPadding = 0;
  Ref<UIExtension::Button> m_PlayBtn;
  Ref<UIExtension::Button> m_PauseBtn;
  Ref<TimeSelectPopoverUI> timeSelectPopoverUIComponent;
  Ref<RecommendPackagePanel> recommendPack;
  // These are filled by the builders of story/vn/vn_layout.h.
  Ref<VNUIComponent> vnUIComponent;
  std::vector<Ref<VNComponent>> vNComponents;
  Sprite hideSprite;   // on the hide button while the interface is shown
  Sprite hideSprite2;  // and while it is hidden
  Ref<FocusedChatPopoverUIComponent> focusedChatPopoverUIComponent;
  Ref<AnimationPopoverUIComponent> animationPopoverUIComponent;
  Ref<MonologPopoverUIComponent> monologPopoverUIComponent;
  Ref<MonologMiniPopoverUIComponent> monologMiniPopoverUIComponent;
  Ref<UpImagePopoverUIComponent> upImagePopoverUIComponent;

  // State
  ePopoverUI m_popoverUI = ePopoverUI::NONE;
  ChatType chatType = ChatType::Chat;
  bool m_isRunningOn = false;                       // whether a row may be left
  bool _continuousChatDataProcessRequired = false;  // a leave is held back
  bool _isSnaptoTopPoc = false;                     // the script has moved the list, so scrolling does not pause
  bool isFading = false;                            // the script has covered the screen
  bool isSelectClick = false;                       // an option's pick animation has started
  bool isUIAnimation = false;                       // a step of the hide cycle is running
  bool isClosing = false;  // the screen is fading to the lobby, and the story must not cut that off
  bool hasEnded = false;   // an ending has made its restart row current, which must not be left before it has shown
  int hideVnUiId = 0;      // 0 shown, 1 without the bars, 2 hidden
  ChatHistory m_MainStorySaveChatDataList;
  ChatHistory m_SideStorySaveChatDataList;
  ChatHistory m_VnLogDataList;
  float timeSelectTime = 0;
  RoutineHandle timeSelectCor;

 protected:
  void OnEnable() override;
  void OnUpdate() override { UpdateList(); }

 private:
  using ChatCellView = UIExtension::ChatUIComponentExtension::ChatCellView;
  static constexpr int kNoEntry = std::numeric_limits<int>::max();

  void LogChapterStart();

  Routine ProcessChatData(bool skipDelay);
  Routine WaitForSeconds(float delay);
  void AddMessage(const ChatData& row, bool withName);
  void HideTalkBox();

  void StartLeave(Routine leave);
  Routine ContinueToNextId();
  Routine ContinueToRandNextId();
  Routine ContinueToNextId(int selectIndex);
  bool HoldBackWhilePaused();
  int NextIdOf(const ChatData& row) const;
  const ICommand& CommandOf(Command code) const;
  Routine RunSlots(ChatData row, int nextId);
  Routine AwaitSlot(CommandSlot slot, bool isApplied);
  void EndLeave(int rowId, std::optional<int> nextId);
  void MoveTo(int nextId);

  Routine TimeSelectCor(Ref<Image> image, Action action);
  Routine TimeSelectCor(Ref<Text> timerText, Action action);
  Action TimeOutAction(const ChatData& chatData);

  void OnListTap(bool isDoubleTap);
  void OnscrollerScrolled();
  bool AcceptButtonPress();
  void HideUI();
  void HideUI2();
  void ShowUI2();
  void SlideTitleBar(bool shown);

  void InitializeList();
  void FillCell(ChatCellView& cell, int rowId, float& height);
  void OnCellViewVisibilityChanged(RecyclingCell& cell);
  void RemoveChoiceEntry(int rowId);
  void ShrinkBottomPadding();
  void ReloadList(bool snapToBottom);
  void CorrectSavedHeights();
  void UpdateList();
  bool IsAtBottom();

  void InitializePopovers();
  void ClosePopoversBut(Ref<PopoverUIComponent> kept);
  void HideMonologAndPicture();
  void ActivateMiniMonolog(int dataIndex);

  std::map<Command, std::unique_ptr<const ICommand>> CommandDic;
  RoutineHandle displayCor;
  RoutineHandle chatProcessCor;  // the running leave
  bool isStartingLeave = false;  // its first step, before it has a handle
  bool _click_skip = false;
  bool canSkip = false;  // the first tap on a picture arms, the second skips
  double m_last_click_time = -std::numeric_limits<double>::infinity();
  std::map<std::string, Ref<ChatCellView>> measuringCells;  // by template name
  int firstChangedEntry = 0;                                // from here on the list's heights are out of date
  int firstResizedEntry = kNoEntry;                         // its cell came out at another height than was saved
  bool followsEnd = true;  // the list glides to its end and stays there, until the player scrolls
};

// A screen that holds a story player and sets it up as the hub's.
class ChatParentUIComponent : public TabUIComponent {
 public:
  void Initialize() override;

  Ref<ChatUIComponent> chatUI;
};

}  // namespace qirn::ui
