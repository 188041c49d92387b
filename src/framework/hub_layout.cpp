/*
 * Builds the empty tree of the game screen: one object with the hub on it and one child per layer,
 * whose references the hub keeps. The layers are added from back to front, so moving a line
 * changes what covers what. Windows can be built only afterwards, under these layers.
 */
#include "framework/hub_layout.h"

#include "framework/game_ui_component.h"
#include "framework/theme/palette.h"
#include "framework/widgets/safe_area_component.h"

SceneObject& AddSafeArea(SceneObject& parent) {
  SceneObject& area = parent.AddChild("SafeArea");
  area.Add<qirn::UIExtension::SafeAreaComponent>();
  return area;
}

Ref<qirn::ui::GameUIComponent> BuildHub(SceneObject& mainCanvas) {
  SceneObject& screen = mainCanvas.AddChild("GameUI");
  screen.SetActive(false);
  auto& hub = screen.Add<qirn::ui::GameUIComponent>();
  hub.lobbyParent = screen.AddChild("LobbyLayer");
  hub.chatParent = screen.AddChild("ChatLayer");
  hub.cardParent = screen.AddChild("CardLayer");
  hub.pageParent = screen.AddChild("PageLayer");
  // This reference points to the safe area inside the layer, not to the layer itself.
  hub.titleBarParent = AddSafeArea(screen.AddChild("TitleBarLayer"));
  hub.windowParent = screen.AddChild("WindowLayer");
  hub.dialogParent = screen.AddChild("DialogLayer");
  hub.coverParent = screen.AddChild("CoverLayer");
  hub.heartFullColor = theme::kCoral;
  return hub;
}
