// The looks of the lobby and of what goes with it.
#pragma once

#include "engine/scene/scene_object.h"

class LobbyUIComponent;
class RecommendPackagePanel;
class TitleBarUI;
class TutorialManager;

// The "LobbyUI" template. It needs the tables and the atlases.
Ref<LobbyUIComponent> BuildLobby(SceneObject& parent);

// `theme::kTitleBarHeight` high, at the top of `parent`.
Ref<TitleBarUI> BuildTitleBar(SceneObject& parent);

// The tutorial shows its panel under `parent`, which must lie over the title bar.
Ref<TutorialManager> BuildTutorial(SceneObject& parent);

// Named "Recommend"; about 170 units square suits it. It needs the tables and the atlases.
Ref<RecommendPackagePanel> BuildRecommendButton(SceneObject& parent, const Place& place);
