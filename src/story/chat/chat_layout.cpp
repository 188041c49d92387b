/*
 * Builds the chat screen's objects in code and registers it as the "ChatUI" template. The
 * ChatUIComponent is created first, because each builder stores references to its objects in it
 * for the player to use later. Children added later lie in front, so the order of the calls in
 * BuildChatScreen is also the order of the layers.
 */
#include "story/chat/chat_layout.h"

#include "engine/ui/canvas_group.h"
#include "framework/hub_layout.h"
#include "framework/theme/theme.h"
#include "screens/lobby/lobby_layout.h"
#include "screens/lobby/recommend_package_panel.h"
#include "story/chat/chat_cell_layout.h"
#include "story/chat/chat_ui_component.h"
#include "story/chat/time_select_popover_ui.h"
#include "story/vn/vn_layout.h"

namespace {

using qirn::ui::ChatUIComponent;

void BuildBackground(ChatUIComponent& chat) {
  chat.Object().AddChild("Night").Add<Image>(theme::kNight);
  chat.backgroundImage = theme::Picture(chat.Object(), "Background", Place::Centered({1080, 1920}), SpriteFit::Cover);
}

SceneObject& BuildMessenger(ChatUIComponent& chat) {
  SceneObject& messenger = chat.Object().AddChild("Messenger");
  theme::Scrim(messenger, "Shade", Place::Fill(), theme::kNight.WithAlpha(0.3f), theme::kNight.WithAlpha(0.42f));
  SceneObject& safe = AddSafeArea(messenger);

  chat.scroller = RecyclingList::AddTo(safe.AddChild("Messages", Place::Fill({.top = theme::kTitleBarHeight})));
  chat.scroller->spacing = 12;
  chat.m_scrollRect = chat.scroller->Scroll();
  chat.cellsGroup = chat.m_scrollRect->Content()->Add<CanvasGroup>();
  chat.m_defaultScrollerTopPadding = 16;
  chat._defaultScrollerBottomPadding = 160;  // clear of the play button
  chat.measuringParent = safe.AddChild("Measuring");
  // Cells under this parent serve only to find out a new entry's height, so they stay inactive and
  // are never drawn.
  chat.measuringParent->SetActive(false);

  // Above an ad banner or a system bar, the messages slide under this band.
  constexpr float kReach = 600;
  // As tall as it is pushed down, so its top edge, with the rule on it, lies along the bottom of
  // the safe area. It is added after the messages in order to cover them.
  SceneObject& footer = safe.AddChild("Footer", Place::BottomStrip(kReach, {.bottom = -kReach}));
  footer.Add<Image>(theme::kNight);
  footer.AddChild("Rule", Place::TopStrip(2)).Add<Image>(theme::kLantern.WithAlpha(0.35f));

  chat.recommendPack = BuildRecommendButton(safe, Place::At(Anchor::BottomLeft, {24, 18}, {128, 128}));
  return messenger;
}

// Both buttons share one place, so only one may be active at a time; the play button starts
// hidden, and SetPlayPauseBtn swaps them.
void BuildPlayButtons(ChatUIComponent& chat) {
  SceneObject& safe = AddSafeArea(chat.Object().AddChild("Controls"));
  chat.m_PlayBtn = theme::IconButton(safe, "Play", "play", kPlayButtonPlace);
  chat.m_PlayBtn->onClick.Add(&chat, &ChatUIComponent::OnPlayBtnClick);
  chat.m_PauseBtn = theme::IconButton(safe, "Pause", "pause", kPlayButtonPlace);
  chat.m_PauseBtn->onClick.Add(&chat, &ChatUIComponent::OnPauseBtnClick);
  chat.m_PlayBtn->SetActive(false);
}

ChatUIComponent& BuildChatScreen(SceneObject& parent) {
  SceneObject& root = parent.AddChild("ChatUI");
  auto& chat = root.Add<ChatUIComponent>();
  chat.parentObject = root;
  BuildBackground(chat);
  // UpdateActiveTypeUI matches these by index to ChatType, so the order must stay. The braces also
  // evaluate from left to right, which puts the messenger behind the visual-novel layer.
  chat.typeUIObjs = {BuildMessenger(chat), BuildVnLayer(chat, root)};
  BuildStoryPopovers(chat, root);
  chat.timeSelectPopoverUIComponent = BuildTimeSelectPopover(root);
  BuildPlayButtons(chat);
  BuildVnBacklog(chat, root);
  return chat;
}

}  // namespace

void RegisterChatTemplates() {
  Template::Register("ChatUI", BuildChatScreen);
  RegisterChatCellTemplates();
}
