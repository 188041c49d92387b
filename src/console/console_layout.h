// The operator console's look, for a desk.
#pragma once

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace Management {

class ManagementSceneManager;

inline constexpr CanvasShape kConsoleCanvas{.reference = {1920, 1080}, .narrowest = 4.0f / 3, .widest = 21.0f / 9};

// It needs a DataManager and a DataBaseManager in the scene.
Ref<ManagementSceneManager> BuildConsole(SceneObject& parent);

}  // namespace Management
