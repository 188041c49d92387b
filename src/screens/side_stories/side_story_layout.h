// The look of the side-story catalogue.
#pragma once

#include "engine/scene/scene_object.h"

class SideStoryUIComponent;

// Its cards are named after their row keys, as in "SideStory3".
Ref<SideStoryUIComponent> BuildSideStoryPage(SceneObject& parent);
