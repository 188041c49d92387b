// The look of the developer tools.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "framework/widgets/button.h"

class DevStage;
namespace qirn::ui {
class GameUIComponent;
}

// Lays the menu, the jump panel, the debug overlay and the back key's strip over the game screen.
void BuildDevTools(qirn::ui::GameUIComponent& hub);

Ref<DevStage> BuildDevStage(SceneObject& parent);
// For a grid; named after its label.
Ref<qirn::UIExtension::Button> BuildDevButton(SceneObject& parent, const std::string& label);
