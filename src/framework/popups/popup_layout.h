// The look of the ten popups.
#pragma once

#include "engine/scene/scene_object.h"

// The object that holds the popups that are showing, with the factory and its templates on it.
SceneObject& BuildPopups(SceneObject& parent);
